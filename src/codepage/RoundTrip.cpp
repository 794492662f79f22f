#include <array>
#include <cstdint>
#include <utility>

#include "CodePage.h"
#include "ConvertibleCodePage.h"
#include "Cp932Decoder.h"
#include "Cp932Encoder.h"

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

}  // namespace

namespace {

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

}  // namespace

void RoundTripMultiByte(unsigned codePage, std::string& bytes) {
  RequireConvertibleCodePage(codePage);
  static const TRoundTripTable table;
  const cp932::TDecodeTable& decode = cp932::DecodeTable();
  const auto* const begin = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = begin + bytes.size();
  const unsigned char* in = FirstInexact(begin, end, table, decode);
  if (in == end) return;
  // Runs that come back as themselves are copied whole; each character between them is written
  // as the code page writes the character it decodes to.
  std::string result;
  result.reserve(bytes.size() + 1);
  const unsigned char* kept = begin;
  while (in != end) {
    result.append(reinterpret_cast<const char*>(kept), static_cast<std::size_t>(in - kept));
    const unsigned row = *in - 0x80u;
    const char16_t unit = decode.High[row][end - in > 1 ? in[1] : 0u];
    char encoded[2];
    const char* const encodedEnd =
        cp932::PutEncodedCharacter(unit != 0 ? unit : kReplacementCharacter, encoded);
    result.append(encoded, static_cast<std::size_t>(encodedEnd - encoded));
    in += unit != 0 ? decode.Length[row] : 1;
    kept = in;
    in = FirstInexact(in, end, table, decode);
  }
  result.append(reinterpret_cast<const char*>(kept), static_cast<std::size_t>(end - kept));
  bytes = std::move(result);
}
