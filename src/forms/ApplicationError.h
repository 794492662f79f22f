#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

// The runtime's last-chance report of a failure nobody caught: "Exception %s in module %s at
// %p." CR LF, the message with "." appended unless it is empty or already ends in ".", CR LF.
// Texts are code page 932 bytes; the address is printed as upper-case hexadecimal digits.
std::string ApplicationErrorText(std::string_view className, std::string_view moduleName,
                                 std::uintptr_t address, std::string_view message);

// Writes that report for `error` to standard error, where no window can be shown.
void PrintApplicationError(std::exception_ptr error, const void* codeAddress);

// Shows that report for `error` in a task-modal "Application Error" box with the stop icon (and
// on standard error, where a terminal may be the only witness). `codeAddress` is a code address
// in the failing module, reported relative to the module's start.
void ShowApplicationError(std::exception_ptr error, const void* codeAddress);
