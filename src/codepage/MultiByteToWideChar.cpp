/*
 * Decodes code page bytes to UTF-16 or UTF-8 by running one shared decoder with a writer for the
 * wanted form.
 */
#include "CodePage.h"
#include "ConvertibleCodePage.h"
#include "Cp932Decoder.h"

std::u16string MultiByteToWideChar(unsigned codePage, std::string_view bytes) {
  // Never more units than bytes: sized once, cut to what was written.
  std::u16string text(bytes.size(), u'\0');
  text.resize(
      static_cast<std::size_t>(MultiByteToWideChar(codePage, bytes, text.data()) - text.data()));
  return text;
}

char16_t* MultiByteToWideChar(unsigned codePage, std::string_view bytes, char16_t* out) {
  RequireConvertibleCodePage(codePage);
  cp932::TUtf16Writer<cp932::TBlockSteps> writer{out};
  cp932::Decode<cp932::TBlockSteps>(bytes, writer);
  return writer.next;
}

// A one-byte half-width kana takes three bytes in UTF-8, so `out` needs room for three per input
// byte; nothing here checks it.
char* MultiByteToUtf8(unsigned codePage, std::string_view bytes, char* out) {
  RequireConvertibleCodePage(codePage);
  cp932::TUtf8Writer<cp932::TBlockSteps> writer{out};
  cp932::Decode<cp932::TBlockSteps>(bytes, writer);
  return writer.next;
}
