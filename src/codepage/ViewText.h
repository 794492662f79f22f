#pragma once

#include <string>
#include <string_view>

// The UTF-16 text the view receives for a piece of the page (code page 932 bytes): the whole
// piece through the ANSI code page, with no flags, so no character is refused.
std::u16string ToViewText(std::string_view piece);
