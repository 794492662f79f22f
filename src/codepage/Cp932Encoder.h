#pragma once

#include "CodePage.h"
#include "Cp932Table.h"
#include "UserDefinedArea.h"

namespace cp932 {

// The bytes that stand for `character` (from 0x80, not a surrogate): a single byte below 0x100,
// else lead byte * 256 + second byte; 0 when the code page lacks it.
inline unsigned EncodedCharacter(char16_t character) {
  if (character >= kUserDefinedFirst && character <= kUserDefinedLast)
    return UserDefinedBytes(character);
  return kEncodeBlocks[kEncodePageBlock[character >> 8]][character & 0xFF];
}

// Writes the bytes of `character` (from 0x80, not a surrogate) at `out`, kUnmappableByte when the
// code page lacks it; returns the position after them.
inline char* PutEncodedCharacter(char16_t character, char* out) {
  const unsigned code = EncodedCharacter(character);
  if (code == 0) {
    *out++ = kUnmappableByte;
  } else if (code < 0x100) {
    *out++ = static_cast<char>(code);
  } else {
    *out++ = static_cast<char>(code >> 8);
    *out++ = static_cast<char>(code & 0xFF);
  }
  return out;
}

}  // namespace cp932
