#pragma once

#include "Cp932Table.h"

// The user-defined area is regular: 188 characters per lead byte, second bytes 0x40-0xFC
// without 0x7F, so both directions are arithmetic instead of table rows.
namespace cp932 {

inline char16_t UserDefinedCharacter(unsigned lead, unsigned trail) {
  const unsigned column = trail - kFirstTrail - (trail > 0x7F ? 1 : 0);
  return static_cast<char16_t>(kUserDefinedFirst + (lead - kUserDefinedFirstLead) * kTrailsPerLead +
                               column);
}

// Lead byte * 256 + second byte of a character from kUserDefinedFirst to kUserDefinedLast.
inline unsigned UserDefinedBytes(char16_t character) {
  const unsigned index = character - kUserDefinedFirst;
  const unsigned column = index % kTrailsPerLead;
  const unsigned trail = kFirstTrail + column + (column >= 0x7F - kFirstTrail ? 1 : 0);
  return (kUserDefinedFirstLead + index / kTrailsPerLead) << 8 | trail;
}

}  // namespace cp932
