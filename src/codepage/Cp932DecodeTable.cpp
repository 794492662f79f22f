/*
 * Builds the two lookup tables that the decoding loop reads. The UTF-8 table is derived from the
 * UTF-16 one, so both outputs agree on every character. Each is built on first use and then kept,
 * and simultaneous first calls wait for one build.
 */
#include "Cp932Decoder.h"
#include "Cp932Table.h"
#include "UserDefinedArea.h"

namespace cp932 {

namespace {
TDecodeTable MakeDecodeTable() {
  TDecodeTable table{};
  for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
    const unsigned row = byte - 0x80;
    const unsigned char leadRow = kLeadRow[byte];
    table.Length[row] = leadRow == 0 ? 1 : 2;
    for (unsigned next = 0; next <= 0xFF; ++next) {
      char16_t& character = table.High[row][next];
      if (leadRow == 0) {
        // The same in all 256 columns, so the decoder can look up without checking the length
        // first: 0xB1 gives U+FF71 whatever follows.
        character = kSingleByte[byte];
      } else if (next < kFirstTrail || next > kLastTrail || next == 0x7F) {
        character = 0;  // the lead byte stands alone
      } else {
        // Rows are numbered from 1 because 0 marks a byte that is no lead byte.
        const char16_t defined = leadRow == kUserDefinedRow
                                     ? UserDefinedCharacter(byte, next)
                                     : kDoubleByteRows[leadRow - 1][next - kFirstTrail];
        // Zero would make the decoder step over one byte only; an undefined pair must use up both.
        character = defined != 0 ? defined : kReplacementCharacter;
      }
    }
  }
  for (unsigned byte = 0; byte <= 0xFF; ++byte) {
    const bool lead = byte >= 0x80 && kLeadRow[byte] != 0;
    const bool trail = byte >= kFirstTrail && byte <= kLastTrail && byte != 0x7F;
    // A byte can be both: 0x81 gets 3, 0x41 gets 2 and 0xFD gets 0.
    table.Kind[byte] = static_cast<unsigned char>((lead ? kLeadBit : 0) | (trail ? kTrailBit : 0));
  }
  return table;
}

TUtf8DecodeTable MakeUtf8DecodeTable() {
  const TDecodeTable& decode = DecodeTable();
  TUtf8DecodeTable table{};
  for (unsigned row = 0; row < 128; ++row) {
    for (unsigned next = 0; next <= 0xFF; ++next) {
      const char16_t character = decode.High[row][next];
      // Length stays 0 here, matching the zero in the UTF-16 table.
      if (character == 0) continue;
      TUtf8Character& utf8 = table.High[row][next];
      // PutUtf8 returns the end of what it wrote: U+0080 gives 2, U+30FB gives 3.
      utf8.Length = static_cast<unsigned char>(PutUtf8(character, utf8.Bytes) - utf8.Bytes);
    }
  }
  return table;
}

}  // namespace

const TDecodeTable& DecodeTable() {
  static const TDecodeTable table = MakeDecodeTable();
  return table;
}

const TUtf8DecodeTable& Utf8DecodeTable() {
  static const TUtf8DecodeTable table = MakeUtf8DecodeTable();
  return table;
}

}  // namespace cp932
