#pragma once

#include <bit>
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

// Writes the UTF-8 form of `text` at `out`, which has room for three bytes a unit, and returns
// the position after it; nullptr when `text` holds a surrogate, whose form the caller chooses
// (what is written up to it is then left over). ASCII is taken eight units a step where SSE2 is
// at hand: a page's text is mostly short ASCII runs between double-byte characters.
inline char* PutUtf8OfUnits(std::u16string_view text, char* out) {
  const char16_t* in = text.data();
  const char16_t* const end = in + text.size();
  while (in != end) {
#if defined(__SSE2__)
    if (*in < 0x80 && end - in >= 8) {
      const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
      const auto ascii = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(
          _mm_and_si128(units, _mm_set1_epi16(static_cast<short>(0xFF80))), _mm_setzero_si128())));
      // Eight bytes stored, as many kept as units lead the eight below 0x80 (at least one).
      _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(units, units));
      const auto run = static_cast<std::size_t>(std::countr_one(ascii)) / 2;
      in += run;
      out += run;
      continue;
    }
#endif
    const char32_t unit = *in++;
    if (IsSurrogate(unit)) return nullptr;
    out = PutUtf8(unit, out);
  }
  return out;
}
