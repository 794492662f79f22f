/*
 * Gives interface identifiers a value type whose equality compares all four fields, which is how
 * an interface query finds its match.
 */
#pragma once

#include <array>
#include <cstdint>

// A 128-bit interface or class identifier.
struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::array<std::uint8_t, 8> Data4;

  friend constexpr bool operator==(const GUID&, const GUID&) = default;
};
using IID = GUID;

inline constexpr IID IID_NULL{0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
