#pragma once

#include <string>

// The text the application's exception display shows for a failure's message (code page 932
// bytes): "." is appended when the message is not empty and its last character, one byte or a
// double-byte character, compares greater than "." as a string of bytes.
std::string DisplayedExceptionMessage(const std::string& message);
