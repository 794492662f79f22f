#pragma once

#include <string>
#include <string_view>

// `text` fit to go into a message on a terminal or in the error box: each control character
// (bytes 0x00 to 0x1F and 0x7F, an escape sequence's ESC among them) written as "\xHH", so
// that text from a file or the command line cannot drive the terminal. Other bytes stay.
inline std::string EscapeControls(std::string_view text) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      escaped += "\\x";
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 0xF];
    } else {
      escaped += c;
    }
  }
  return escaped;
}
