#pragma once

// The case of the ASCII letters, the only case that byte strings know by themselves. For a
// single-byte character only: a double-byte character's second byte can have a letter's value.
inline constexpr char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
