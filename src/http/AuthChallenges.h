#pragma once

#include <string_view>
#include <vector>

// The auth-scheme of each challenge in one "WWW-Authenticate" value, in order. Challenges are
// read by their grammar: a scheme token, then a token68 or comma-separated name=value
// parameters whose values may be quoted strings; so a word inside a quoted string or a
// parameter's name is never taken for a scheme. Text that fits no challenge is passed over up
// to the next comma outside quotes.
std::vector<std::string_view> ChallengeSchemes(std::string_view value);
