#pragma once

#include <cstdint>
#include <string>

inline void PutUint32(std::string& data, std::size_t offset, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) data[offset + i] = static_cast<char>(value >> (8 * i));
}

// The view's stored state as the form keeps it: 688 x 386 pixels at 96 pixels per inch.
inline std::string FormControlData() {
  std::string data(156, '\0');
  PutUint32(data, 0, 76);
  PutUint32(data, 4, 18203);
  PutUint32(data, 8, 10213);
  PutUint32(data, 36, 76);
  PutUint32(data, 48, 1);
  data.replace(52, 16, "\xE0\xD0\x57\x00\x73\x35\xCF\x11\xAE\x69\x08\x00\x2B\x2E\x12\x62", 16);
  PutUint32(data, 68, 8);
  PutUint32(data, 76, 0x4C);
  data.replace(80, 16, "\x01\x14\x02\x00\x00\x00\x00\x00\xC0\x00\x00\x00\x00\x00\x00\x46", 16);
  PutUint32(data, 96, 0x80);
  PutUint32(data, 136, 1);
  return data;
}
