#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "CodePage.h"
#include "ConvertibleCodePage.h"
#include "Cp932Decoder.h"
#include "Cp932Encoder.h"
#include "Unicode.h"

namespace {

// Per byte from 0x80 that is no lead byte, and per lead byte and the byte after it: whether the
// character it decodes to is written back as the same bytes. Bits, so the table stays in cache.
class TRoundTripTable {
 public:
  TRoundTripTable() {
    const cp932::TDecodeTable& decode = cp932::DecodeTable();
    for (unsigned row = 0; row < 128; ++row) {
      const unsigned byte = 0x80 + row;
      for (unsigned next = 0; next <= 0xFF; ++next) {
        // 0: a lead byte that stands alone, a replacement character.
        const char16_t character = decode.High[row][next];
        const unsigned bytes = decode.Length[row] == 2 ? byte << 8 | next : byte;
        if (character != 0 && cp932::EncodedCharacter(character) == bytes)
          exact_[row * 4 + next / 64] |= std::uint64_t{1} << (next % 64);
      }
    }
  }
  // For a byte that is no lead byte, `next` does not matter.
  bool Exact(unsigned row, unsigned next) const {
    return (exact_[row * 4 + next / 64] >> (next % 64) & 1) != 0;
  }

 private:
  std::array<std::uint64_t, 128 * 4> exact_{};
};

// Where the first character that is not written back as itself begins; `end` when none is.
const unsigned char* FirstInexact(const unsigned char* in, const unsigned char* const end,
                                  const TRoundTripTable& table, const cp932::TDecodeTable& decode) {
  while (in != end) {
    if (*in < 0x80) {
      // ASCII is written back as itself: skipped a block at a time.
      in += end - in >= 16 ? cp932::AsciiPrefixPortable(in) : 1;
      continue;
    }
    const unsigned row = *in - 0x80u;
    if (decode.Length[row] == 1) {
      if (!table.Exact(row, 0)) return in;
      ++in;
    } else {
      // A lead byte at the end stands alone: a replacement character.
      if (end - in < 2 || !table.Exact(row, in[1])) return in;
      in += 2;
    }
  }
  return end;
}

// Appends the bytes the code page writes for the character at `in` (from 0x80) to `result`;
// returns where the next character begins.
const unsigned char* AppendRewritten(const unsigned char* in, const unsigned char* end,
                                     const cp932::TDecodeTable& decode, std::string& result) {
  const unsigned row = *in - 0x80u;
  const char16_t unit = decode.High[row][end - in > 1 ? in[1] : 0u];
  char encoded[2];
  const char* const encodedEnd =
      cp932::PutEncodedCharacter(unit != 0 ? unit : kReplacementCharacter, encoded);
  result.append(encoded, static_cast<std::size_t>(encodedEnd - encoded));
  return in + (unit != 0 ? decode.Length[row] : 1);
}

// Every character from `in` on, those written back as themselves copied in runs.
void RoundTripFrom(const unsigned char* in, const unsigned char* const end, std::string& bytes,
                   const TRoundTripTable& table, const cp932::TDecodeTable& decode) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
  std::string result;
  result.reserve(bytes.size() + 1);
  const unsigned char* kept = begin;
  while (in != end) {
    result.append(reinterpret_cast<const char*>(kept), static_cast<std::size_t>(in - kept));
    in = kept = AppendRewritten(in, end, decode, result);
    in = FirstInexact(in, end, table, decode);
  }
  result.append(reinterpret_cast<const char*>(kept), static_cast<std::size_t>(end - kept));
  bytes = std::move(result);
}

// Apart from the replacement character, only these pairs are written back as other bytes: NEC
// row 13's look-alikes of JIS characters (0x8790-0x879C), the NEC-selected IBM rows (0xED,
// 0xEE) and the IBM row's look-alikes of NEC and JIS characters (0xFA4A-0xFA5B). `next` is the
// byte after `byte`, -1 at the end (a lead byte alone: may be rewritten).
bool MayBeginRewritten(unsigned char byte, int next) {
  const auto nextIn = [next](int first, int last) {
    return next < 0 || (next >= first && next <= last);
  };
  return byte == 0xED || byte == 0xEE || (byte == 0x87 && nextIn(0x90, 0x9C)) ||
         (byte == 0xFA && nextIn(0x4A, 0x5B));
}

// The first byte from `in` on for which MayBeginRewritten holds, or `end`. Sixteen bytes a step
// where SSE2 is at hand: text with circled numbers or company marks (0x87) has one such byte in
// every few characters, most of which come back as themselves.
const unsigned char* NextMaybeRewritten(const unsigned char* in, const unsigned char* end) {
#if defined(__SSE2__)
  using Steps = cp932::TSse2BlockSteps;
  for (; end - in > 16; in += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 1));
    const auto is = [chunk](char byte) { return _mm_cmpeq_epi8(chunk, _mm_set1_epi8(byte)); };
    const auto nextIn = [next](char first, char last) {
      return Steps::AtMost(_mm_sub_epi8(next, _mm_set1_epi8(first)),
                           static_cast<char>(last - first));
    };
    const __m128i nec = _mm_and_si128(is(char(0x87)), nextIn(char(0x90), char(0x9C)));
    const __m128i ibm = _mm_and_si128(is(char(0xFA)), nextIn(char(0x4A), char(0x5B)));
    const auto found = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_or_si128(is(char(0xED)), is(char(0xEE))), _mm_or_si128(nec, ibm))));
    if (found != 0) return in + std::countr_zero(found);
  }
#endif
  for (; in != end; ++in)
    if (MayBeginRewritten(*in, end - in > 1 ? in[1] : -1)) return in;
  return end;
}

// How many bytes right before `in`, back to `from` at the most, are lead bytes. Sixteen at a
// step where SSE2 is at hand: kana text has long runs of them (many second bytes are in the
// lead bytes' range), and every byte that may begin a rewritten character asks.
std::size_t LeadBytesBefore(const unsigned char* in, const unsigned char* from,
                            const cp932::TDecodeTable& decode) {
  const auto most = static_cast<std::size_t>(in - from);
  std::size_t count = 0;
#if defined(__SSE2__)
  while (most - count >= 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in - count - 16));
    const auto lead =
        static_cast<std::uint16_t>(_mm_movemask_epi8(cp932::TSse2BlockSteps::LeadBytes(chunk)));
    const auto run = static_cast<std::size_t>(std::countl_one(lead));
    count += run;
    if (run < 16) return count;
  }
#endif
  while (count < most && (decode.Kind[*(in - count - 1)] & cp932::kLeadBit) != 0) ++count;
  return count;
}

// Whether UTF-8 text holds the replacement character (U+30FB, bytes E3 83 BB); sixteen places a
// step where SSE2 is at hand, since nearly every kana begins with 0xE3.
bool HasUtf8Replacement(std::string_view utf8) {
  const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* const end = in + utf8.size();
#if defined(__SSE2__)
  for (; end - in >= 18; in += 16) {
    const auto at = [in](std::size_t offset, char byte) {
      return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + offset)),
                            _mm_set1_epi8(byte));
    };
    if (_mm_movemask_epi8(_mm_and_si128(_mm_and_si128(at(0, char(0xE3)), at(1, char(0x83))),
                                        at(2, char(0xBB)))) != 0)
      return true;
  }
#endif
  for (; end - in >= 3; ++in)
    if (in[0] == 0xE3 && in[1] == 0x83 && in[2] == 0xBB) return true;
  return false;
}

// RoundTripMultiByte for bytes whose conversion made no replacement character.
void RoundTripWithoutReplacement(unsigned codePage, std::string& bytes) {
  RequireConvertibleCodePage(codePage);
  static const TRoundTripTable table;
  const cp932::TDecodeTable& decode = cp932::DecodeTable();
  // Every lead byte has its second byte here. Only the bytes that may begin a rewritten
  // character are looked at; whether one begins a character follows from the run of lead bytes
  // before it, back to a byte that is no lead byte (it always ends a character) or to a place
  // known to begin one, so no byte is counted twice. Such a pair is written back as another pair,
  // in place: no byte before `known` is read again.
  const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = begin + bytes.size();
  const unsigned char* known = begin;
  for (const unsigned char* in = NextMaybeRewritten(begin, end); in != end;
       in = NextMaybeRewritten(in, end)) {
    if (LeadBytesBefore(in, known, decode) % 2 == 1) {
      // The second byte of a character: the next one begins after it.
      known = ++in;
      continue;
    }
    if (end - in < 2) {
      // A lead byte alone: `converted` is not this text's; the walk through every character
      // does without it.
      RoundTripMultiByte(codePage, bytes);
      return;
    }
    if (!table.Exact(*in - 0x80u, in[1])) {
      char encoded[2];
      if (cp932::PutEncodedCharacter(decode.High[*in - 0x80u][in[1]], encoded) != encoded + 2) {
        // Not another pair: the walk through every character makes room for it. What was
        // rewritten so far comes back as itself.
        RoundTripMultiByte(codePage, bytes);
        return;
      }
      std::memcpy(bytes.data() + (in - begin), encoded, 2);
    }
    known = in += 2;
  }
}

}  // namespace

void RoundTripMultiByte(unsigned codePage, std::string& bytes) {
  RequireConvertibleCodePage(codePage);
  static const TRoundTripTable table;
  const cp932::TDecodeTable& decode = cp932::DecodeTable();
  const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = begin + bytes.size();
  const unsigned char* const first = FirstInexact(begin, end, table, decode);
  if (first != end) RoundTripFrom(first, end, bytes, table, decode);
}

void RoundTripMultiByte(unsigned codePage, std::string& bytes, std::u16string_view converted) {
  // A replacement character (an undefined pair, a lead byte alone, or the middle dot itself)
  // needs the walk through every character.
  if (HasMaskedUnit(converted, 0xFFFF, kReplacementCharacter))
    RoundTripMultiByte(codePage, bytes);
  else
    RoundTripWithoutReplacement(codePage, bytes);
}

void RoundTripMultiByte(unsigned codePage, std::string& bytes, std::string_view convertedUtf8) {
  if (HasUtf8Replacement(convertedUtf8))
    RoundTripMultiByte(codePage, bytes);
  else
    RoundTripWithoutReplacement(codePage, bytes);
}
