#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t MaxRequestHeaderLineLength = 1024;

// Breaks a header line longer than `maxLength` into the line and its continuation lines (each
// beginning with one blank): after the last blank, tab or comma that keeps a line within the
// limit, never inside double quotes. Separators right after a break and blanks at the end of a
// piece are dropped. A line with no such place within the limit breaks at the first one after
// it; a line with none at all stays whole.
std::vector<std::string> FoldHeaderLine(std::string_view line,
                                        std::size_t maxLength = MaxRequestHeaderLineLength);
