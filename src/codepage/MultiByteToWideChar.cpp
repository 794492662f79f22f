#include "CodePage.h"
#include "ConvertibleCodePage.h"
#include "Cp932Decoder.h"

std::u16string MultiByteToWideChar(unsigned codePage, std::string_view bytes) {
  RequireConvertibleCodePage(codePage);
  // Never more units than bytes: sized once, cut to what was written.
  std::u16string text(bytes.size(), u'\0');
  cp932::TUtf16Writer<cp932::TBlockSteps> writer{text.data()};
  cp932::Decode<cp932::TBlockSteps>(bytes, writer);
  text.resize(static_cast<std::size_t>(writer.next - text.data()));
  return text;
}

char* MultiByteToUtf8(unsigned codePage, std::string_view bytes, char* out) {
  RequireConvertibleCodePage(codePage);
  cp932::TUtf8Writer<cp932::TBlockSteps> writer{out};
  cp932::Decode<cp932::TBlockSteps>(bytes, writer);
  return writer.next;
}
