#pragma once

#include <string>
#include <string_view>

// The UTF-16 text the view receives for a piece of the page (code page 932 bytes): the whole
// piece through the ANSI code page, with no flags, so no character is refused.
std::u16string ToViewText(std::string_view piece);

// The same written into `buffer`, which only grows, so a caller that keeps it converts each
// piece without a new allocation; the text lives until the next call with the same buffer.
std::u16string_view ToViewText(std::string_view piece, std::u16string& buffer);
