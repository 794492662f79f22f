/*
 * Turns an exception and a code address into one report, then prints it or also shows it in a box.
 * ReportText rethrows the exception to learn its class and message, asks the dynamic loader which
 * module holds the address, and has ApplicationErrorText word the result. The report stays in code
 * page bytes until Print converts it for the terminal.
 */
#include "ApplicationError.h"

#include <cxxabi.h>
#include <dlfcn.h>

#include <QApplication>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "CodePage.h"
#include "Exception.h"
#include "MessageBox.h"

namespace {

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, so free must release it; on failure the
  // mangled name is used.
  const std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

struct TFailure {
  std::string ClassName;
  std::string Message;
};

TFailure DescribeFailure(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const Exception& e) {
    return {DemangledName(typeid(e)), e.Message()};
  } catch (const std::exception& e) {
    return {DemangledName(typeid(e)), e.what()};
  } catch (...) {
    // A thrown value of another type, such as an int, carries no message; the runtime still knows
    // its type.
    const std::type_info* type = abi::__cxa_current_exception_type();
    return {type != nullptr ? DemangledName(*type) : std::string(), std::string()};
  }
}

struct TCodeLocation {
  std::string ModuleName;
  std::uintptr_t Offset = 0;
};

TCodeLocation LocateCode(const void* codeAddress) {
  Dl_info info{};
  // An address in no loaded module gives an empty name and offset 0.
  if (dladdr(codeAddress, &info) == 0 || info.dli_fname == nullptr) return {};
  std::string_view path = info.dli_fname;
  // Without a slash, npos + 1 wraps to 0 and the whole path is kept.
  path = path.substr(path.find_last_of('/') + 1);
  const QString name = QString::fromLocal8Bit(path.data(), static_cast<qsizetype>(path.size()));
  return {WideCharToMultiByte(CP_ACP, name.toStdU16String()),
          reinterpret_cast<std::uintptr_t>(codeAddress) -
              reinterpret_cast<std::uintptr_t>(info.dli_fbase)};
}

}  // namespace

std::string ApplicationErrorText(std::string_view className, std::string_view moduleName,
                                 std::uintptr_t address, std::string_view message) {
  // Two digits per byte and the terminator: with 64-bit addresses 0x1234 prints as
  // 0000000000001234.
  char hex[2 * sizeof(std::uintptr_t) + 1];
  std::snprintf(hex, sizeof hex, "%0*llX", static_cast<int>(2 * sizeof(std::uintptr_t)),
                static_cast<unsigned long long>(address));
  std::string text = "Exception ";
  text.append(className).append(" in module ").append(moduleName).append(" at ");
  text.append(hex).append(".\r\n").append(message);
  // No second byte of a double-byte character is 0x2E, so looking at the last byte is enough.
  if (!message.empty() && message.back() != '.') text += '.';
  return text + "\r\n";
}

namespace {

std::string ReportText(std::exception_ptr error, const void* codeAddress) {
  const TFailure failure = DescribeFailure(error);
  const TCodeLocation location = LocateCode(codeAddress);
  return ApplicationErrorText(failure.ClassName, location.ModuleName, location.Offset,
                              failure.Message);
}

void Print(const std::string& text) {
  const std::u16string wide = MultiByteToWideChar(CP_ACP, text);
  std::fputs(QString::fromStdU16String(wide).toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
}

}  // namespace

void PrintApplicationError(std::exception_ptr error, const void* codeAddress) {
  Print(ReportText(error, codeAddress));
}

void ShowApplicationError(std::exception_ptr error, const void* codeAddress) {
  const std::string text = ReportText(error, codeAddress);
  // Printed before the box, so the report is out even when no application object exists and the
  // box is skipped.
  Print(text);
  if (QApplication::instance() != nullptr)
    MessageBoxA(nullptr, text, "Application Error", MB_OK | MB_ICONERROR | MB_TASKMODAL);
}
