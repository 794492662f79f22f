/*
 * Both overloads decode through the ANSI code page; they differ in who owns the text.
 */
#include "ViewText.h"

#include "CodePage.h"

std::u16string ToViewText(std::string_view piece) { return MultiByteToWideChar(CP_ACP, piece); }

std::u16string_view ToViewText(std::string_view piece, std::u16string& buffer) {
  // Never more units than bytes.
  if (buffer.size() < piece.size()) buffer.resize(piece.size());
  const char16_t* const end = MultiByteToWideChar(CP_ACP, piece, buffer.data());
  // `buffer` may be longer than this text, with old units past `end`.
  return {buffer.data(), static_cast<std::size_t>(end - buffer.data())};
}
