#pragma once

// The code page 932 decoding loop, shared by the UTF-16 and the UTF-8 outputs. Real threads are
// mostly double-byte characters between short ASCII runs, so each step is one table read for a
// byte from 0x80 and a block step for an ASCII run.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "CodePage.h"
#include "Unicode.h"

namespace cp932 {

// Derived once from the generated tables: for each byte from 0x80 and any byte after it, the
// character they begin (a byte that is no lead byte ignores the byte after it), 0 where a lead
// byte meets a byte that cannot be a second byte; an undefined pair is kReplacementCharacter.
struct TDecodeTable {
  char16_t High[128][256];
  unsigned char Length[128];  // 2 for a lead byte, 1 otherwise
  // Per byte: kLeadBit when it is a lead byte, kTrailBit when it can be a second byte.
  unsigned char Kind[256];
};
inline constexpr unsigned char kLeadBit = 1;
inline constexpr unsigned char kTrailBit = 2;
const TDecodeTable& DecodeTable();

// The same characters in their UTF-8 form, for output that never needs UTF-16: one read gives a
// character's bytes and how many they are, where working them out from the code point is a
// branch per character.
struct TUtf8Character {
  char Bytes[3];
  unsigned char Length;  // 0 where High has 0
};
static_assert(sizeof(TUtf8Character) == 4);
struct TUtf8DecodeTable {
  TUtf8Character High[128][256];
};
const TUtf8DecodeTable& Utf8DecodeTable();

// How many of the 16 bytes at `in`, from the first, are below 0x80.
inline std::size_t AsciiPrefixPortable(const unsigned char* in) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  for (std::size_t half = 0; half < 2; ++half) {
    std::uint64_t word;
    std::memcpy(&word, in + 8 * half, sizeof word);
    word &= kHighBits;
    if (word != 0) {
      const int bit = std::endian::native == std::endian::little ? std::countr_zero(word)
                                                                 : std::countl_zero(word);
      return 8 * half + static_cast<std::size_t>(bit) / 8;
    }
  }
  return 16;
}

// The ASCII run steps in plain C++, for every architecture: widen or copy all 16 bytes (a
// fixed-length loop the compiler vectorises), keep only the run.
struct TPortableBlockSteps {
  static std::size_t Widen(const unsigned char* in, char16_t* out) {
    for (std::size_t i = 0; i < 16; ++i) out[i] = in[i];
    return AsciiPrefixPortable(in);
  }
  static std::size_t Copy(const unsigned char* in, char* out) {
    std::memcpy(out, in, 16);
    return AsciiPrefixPortable(in);
  }
  // How many of the first 16 bytes at `in`, taken as pairs from the first, are lead bytes each
  // with its second byte.
  static std::size_t LeadingPairs(const unsigned char* in, const TDecodeTable& table) {
    std::size_t pairs = 0;
    while (pairs < 8 && (table.Kind[in[2 * pairs]] & kLeadBit) != 0 &&
           (table.Kind[in[2 * pairs + 1]] & kTrailBit) != 0)
      ++pairs;
    return pairs;
  }
};

#if defined(__SSE2__)
// The same steps with SSE2, which every x86-64 processor has.
struct TSse2BlockSteps {
  static std::size_t Prefix(__m128i chunk) {
    const auto highBytes = static_cast<unsigned>(_mm_movemask_epi8(chunk)) | 0x10000u;
    return static_cast<std::size_t>(std::countr_zero(highBytes));
  }
  static std::size_t Widen(const unsigned char* in, char16_t* out) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i zero = _mm_setzero_si128();
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(chunk, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(chunk, zero));
    return Prefix(chunk);
  }
  static std::size_t Copy(const unsigned char* in, char* out) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), chunk);
    return Prefix(chunk);
  }
  // Unsigned "x <= limit" for every byte.
  static __m128i AtMost(__m128i x, char limit) {
    return _mm_cmpeq_epi8(_mm_min_epu8(x, _mm_set1_epi8(limit)), x);
  }
  // All ones in each byte that is a lead byte.
  static __m128i LeadBytes(__m128i bytes) {
    // Flipping bit 5 joins the lead bytes 0x81-0x9F and 0xE0-0xFC into one range, 0xA1-0xDC.
    return AtMost(
        _mm_sub_epi8(_mm_xor_si128(bytes, _mm_set1_epi8(0x20)), _mm_set1_epi8(char(0xA1))),
        0xDC - 0xA1);
  }
  // The same, by the byte ranges themselves rather than the table.
  static std::size_t LeadingPairs(const unsigned char* in, const TDecodeTable& /*table*/) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i lead = LeadBytes(bytes);
    // Second bytes 0x40-0xFC without 0x7F.
    const __m128i trail =
        _mm_andnot_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7F)),
                         AtMost(_mm_sub_epi8(bytes, _mm_set1_epi8(0x40)), char(0xFC - 0x40)));
    const __m128i evenBytes = _mm_set1_epi16(0x00FF);
    const auto fits = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_and_si128(evenBytes, lead), _mm_andnot_si128(evenBytes, trail))));
    // Bit 2k: pair k fits whole.
    const unsigned pairFits = fits & (fits >> 1) & 0x5555u;
    return static_cast<std::size_t>(std::countr_zero(~pairFits & 0x15555u)) / 2;
  }
};
using TBlockSteps = TSse2BlockSteps;
#else
using TBlockSteps = TPortableBlockSteps;
#endif

// Writes UTF-16 units; room for one unit per input byte is enough.
template <class BlockSteps>
struct TUtf16Writer {
  char16_t* next;
  std::size_t TakeAsciiRun(const unsigned char* in) {
    const std::size_t run = BlockSteps::Widen(in, next);
    next += run;
    return run;
  }
  void Put(char16_t unit) { *next++ = unit; }
  // Always all eight lookups and stores, so how many count costs no branch; the ones after
  // `pairs` are overwritten by what follows.
  void PutPairs(const TDecodeTable& table, const unsigned char* in, std::size_t pairs) {
    for (std::size_t i = 0; i < 8; ++i) next[i] = table.High[in[2 * i] & 0x7F][in[2 * i + 1]];
    next += pairs;
  }
};

// Writes UTF-8; room for three bytes per input byte is enough (a half-width katakana byte
// becomes three). Code page 932 gives no surrogates, so every character is one code point.
template <class BlockSteps>
struct TUtf8Writer {
  char* next;
  const TUtf8DecodeTable& utf8 = Utf8DecodeTable();
  std::size_t TakeAsciiRun(const unsigned char* in) {
    const std::size_t run = BlockSteps::Copy(in, next);
    next += run;
    return run;
  }
  void Put(char16_t unit) { next = PutUtf8(unit, next); }
  // Each character's four table bytes are stored whole and the next one overwrites what is
  // past its length: a pair's room is six bytes, so the fourth always fits.
  void PutPairs(const TDecodeTable& /*table*/, const unsigned char* in, std::size_t pairs) {
    for (std::size_t i = 0; i < pairs; ++i) {
      const TUtf8Character& character = utf8.High[in[2 * i] & 0x7F][in[2 * i + 1]];
      std::memcpy(next, &character, sizeof character);
      next += character.Length;
    }
  }
};

// Converts `bytes` through `writer`. A writer's TakeAsciiRun may write 16 units ahead: it is
// called only while 16 bytes are left, and the room each writer asks for covers that.
template <class Steps, class Writer>
void Decode(std::string_view bytes, Writer& writer) {
  const TDecodeTable& table = DecodeTable();
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = in + bytes.size();
  // The character at `at` from 0x80, with `next` the byte after it (0 at the end: no second
  // byte); returns where the next character begins.
  const auto high = [&](const unsigned char* at, unsigned next) {
    const unsigned row = *at - 0x80u;
    const char16_t character = table.High[row][next];
    writer.Put(character != 0 ? character : kReplacementCharacter);
    return at + (character != 0 ? table.Length[row] : 1);
  };
  if (bytes.size() >= 16) {
    const auto* const lastFullChunk = end - 16;
    while (in <= lastFullChunk) {
      if (*in < 0x80) {
        in += writer.TakeAsciiRun(in);
        continue;
      }
      // The characters of a run of pairs are found without waiting for the one before each,
      // which a step of one character at a time, variable in length, must.
      const std::size_t pairs = Steps::LeadingPairs(in, table);
      if (pairs == 0) {
        in = high(in, in[1]);
        continue;
      }
      writer.PutPairs(table, in, pairs);
      in += 2 * pairs;
    }
  }
  while (in != end) {
    if (*in < 0x80)
      writer.Put(*in++);
    else
      in = high(in, end - in > 1 ? in[1] : 0u);
  }
}

}  // namespace cp932
