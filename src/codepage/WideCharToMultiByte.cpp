#include "CodePage.h"
#include "ConvertibleCodePage.h"
#include "Cp932Encoder.h"
#include "Unicode.h"

std::string WideCharToMultiByte(unsigned codePage, std::u16string_view text) {
  RequireConvertibleCodePage(codePage);
  // Never more than two bytes per UTF-16 unit.
  std::string bytes(text.size() * 2, '\0');
  char* out = bytes.data();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < 0x80) {
      *out++ = static_cast<char>(c);
      continue;
    }
    // A surrogate pair is one character outside the code page: one "?" for both units.
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) ++i;
    out = cp932::PutEncodedCharacter(c, out);
  }
  bytes.resize(static_cast<std::size_t>(out - bytes.data()));
  return bytes;
}
