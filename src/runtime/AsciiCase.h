#pragma once

#include <string>
#include <string_view>

// The case of the ASCII letters, the only case that byte strings know by themselves. For a
// single-byte character only: a double-byte character's second byte can have a letter's value.
inline constexpr char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Case-insensitive comparison of ASCII text, as header names, tokens and schemes are compared.
inline bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

// `text` with its ASCII capitals made small: a key that SameText's equal texts share.
inline std::string LowerText(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = LowerAscii(c);
  return lower;
}
