#pragma once

#include <chrono>
#include <optional>
#include <string_view>

// A date in one of HTTP's forms ("Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37
// GMT", "Sun Nov  6 08:49:37 1994", and the cookie form "Sun, 06-Nov-1994 08:49:37 GMT"), read
// as UTC; nothing when the text is not such a date.
std::optional<std::chrono::sys_seconds> ParseHttpDate(std::string_view text);
