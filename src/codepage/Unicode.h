#pragma once

#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// How Unicode text is written: UTF-16 surrogates and the UTF-8 form of a code point. The code
// page conversions and the terminal's text share them.

inline constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
inline constexpr bool IsSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// Whether any unit of `text`, masked with `mask`, equals `value`: (0xF800, 0xD800) finds a
// surrogate. Eight units a step where SSE2 is at hand: a whole page's worth of text is looked
// through on every write.
inline bool HasMaskedUnit(std::u16string_view text, char16_t mask, char16_t value) {
  const char16_t* in = text.data();
  const char16_t* const end = in + text.size();
#if defined(__SSE2__)
  const __m128i masks = _mm_set1_epi16(static_cast<short>(mask));
  const __m128i values = _mm_set1_epi16(static_cast<short>(value));
  for (; end - in >= 8; in += 8) {
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(units, masks), values)) != 0) return true;
  }
#endif
  for (; in != end; ++in)
    if ((*in & mask) == value) return true;
  return false;
}

// Writes the UTF-8 form of `codePoint` (not a surrogate), one to four bytes, at `out` and
// returns the position after it.
inline char* PutUtf8(char32_t codePoint, char* out) {
  if (codePoint < 0x80) {
    *out++ = static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    *out++ = static_cast<char>(0xC0 | (codePoint >> 6));
    *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (codePoint >> 12));
    *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (codePoint >> 18));
    *out++ = static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (codePoint & 0x3F));
  }
  return out;
}
