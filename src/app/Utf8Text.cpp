/*
 * Converts text between UTF-8 and UTF-16, treating bad input differently in each direction:
 * decoding stops at the first malformed sequence and returns nothing, while encoding replaces a
 * lone surrogate and carries on. Decoding rebuilds one code point at a time, checks it, then emits
 * one or two units; encoding joins surrogate pairs first and leaves the bytes to PutUtf8.
 */
#include "Utf8Text.h"

#include "Unicode.h"

namespace {
constexpr char32_t ReplacementCharacter = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

void AppendCodePointUtf16(char32_t codePoint, std::u16string& out) {
  if (codePoint < 0x10000) {
    out += static_cast<char16_t>(codePoint);
    return;
  }
  // The remaining 20 bits are split ten and ten over the pair: U+1F600 leaves 0xF600, giving
  // 0xD83D and 0xDE00.
  codePoint -= 0x10000;
  out += static_cast<char16_t>(0xD800 + (codePoint >> 10));
  out += static_cast<char16_t>(0xDC00 + (codePoint & 0x3FF));
}

}  // namespace

std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8) {
  std::u16string text;
  text.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;  // below it the form is overlong
    if (lead < 0x80) {
      length = 1;
      codePoint = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      codePoint = lead & 0x1F;
      smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      codePoint = lead & 0x0F;
      smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      codePoint = lead & 0x07;
      smallest = 0x10000;
    } else {
      return std::nullopt;
    }
    // Catches a sequence cut off by the end of the text before its absent bytes are read.
    if (length > utf8.size() - i) return std::nullopt;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if (!IsContinuation(next)) return std::nullopt;
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Right-looking bytes can still be wrong: E0 80 80 decodes to 0, below 0x800, and ED A0 80 to
    // the surrogate 0xD800.
    if (codePoint < smallest || codePoint > 0x10FFFF || IsSurrogate(codePoint)) return std::nullopt;
    AppendCodePointUtf16(codePoint, text);
    i += length;
  }
  return text;
}

void AppendUtf8(std::u16string_view text, std::string& out) {
  // Sized once for the longest form (three bytes a unit; a pair's four bytes come from two
  // units), filled by pointer, then cut to what was written.
  const std::size_t start = out.size();
  out.resize(start + 3 * text.size());
  char* next = out.data() + start;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t unit = text[i];
    if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      // 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      unit = 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (IsSurrogate(unit)) {
      unit = ReplacementCharacter;
    }
    next = PutUtf8(unit, next);
  }
  out.resize(static_cast<std::size_t>(next - out.data()));
}
