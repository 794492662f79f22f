// Arbitrary bytes through the code page 932 conversions both ways.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "CodePage.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // Bytes to text: never more code units than bytes. The text's own bytes are canonical: they
  // give the same text back, and they are their own bytes again.
  const std::u16string text = MultiByteToWideChar(932, bytes);
  FUZZ_CHECK(text.size() <= bytes.size());
  const std::string canonical = WideCharToMultiByte(932, text);
  FUZZ_CHECK(canonical.size() <= 2 * text.size());
  FUZZ_CHECK(MultiByteToWideChar(932, canonical) == text);
  FUZZ_CHECK(WideCharToMultiByte(932, MultiByteToWideChar(932, canonical)) == canonical);
  FUZZ_CHECK(MultiByteToWideChar(CP_ACP, bytes) == text);

  // The same bytes read as UTF-16 code units (lone surrogates and all) to bytes: no crash, at
  // most two bytes per unit, and the result reads back as text of the same length or shorter.
  std::u16string units(size / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  const std::string encoded = WideCharToMultiByte(932, units);
  FUZZ_CHECK(encoded.size() <= 2 * units.size());
  FUZZ_CHECK(MultiByteToWideChar(932, encoded).size() <= units.size());
  return 0;
}
