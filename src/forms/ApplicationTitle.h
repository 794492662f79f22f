#pragma once

#include <string>
#include <string_view>

// The application's title, worked out from the executable's module file name (code page 932
// bytes, folders separated by "/"): the file name, cut before its first ".", every character
// after the first in lower case (a double-byte character counts as one), at most 255 bytes.
std::string ApplicationTitle(std::string_view moduleFileName);

// The executable's module file name in code page 932.
std::string ModuleFileName();
