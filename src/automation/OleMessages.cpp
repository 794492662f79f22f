#include "OleMessages.h"

#include <cstdio>

#include "CodePage.h"
#include "SystemMessages.h"

namespace {

bool IsTrimmedByte(unsigned char byte) { return byte <= ' ' || byte == '.' || byte == 0x7F; }

std::string Ansi(std::u16string_view text) { return WideCharToMultiByte(CP_ACP, text); }

}  // namespace

std::string TrimMessageTail(std::string message) {
  // Walk from the front so that a trail byte is never taken for a character of its own; keep
  // everything up to the end of the last character that is not trimmed.
  std::size_t keep = 0;
  for (std::size_t i = 0; i < message.size();) {
    const std::size_t length = AnsiCharacterLength(message, i);
    if (length == 2 || !IsTrimmedByte(static_cast<unsigned char>(message[i]))) keep = i + length;
    i += length;
  }
  message.resize(keep);
  return message;
}

std::string SystemErrorMessage(HRESULT code) {
  std::string text = TrimMessageTail(Ansi(FormatSystemMessage(code)));
  if (!text.empty()) return text;
  char digits[9];
  std::snprintf(digits, sizeof digits, "%.8X", static_cast<unsigned>(code));
  return Ansi(u"OLE エラー ") + digits;
}

std::string UnknownMethodMessage(std::string_view methodName) {
  return Ansi(u"メソッド '") + std::string(methodName) +
         Ansi(u"' はオートメーション オブジェクトでサポートしていません");
}
