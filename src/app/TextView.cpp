#include "TextView.h"

#include "CodePage.h"

void TTextView::DocumentWrite(std::string_view piece) {
  // Straight from the code page to UTF-8: the same bytes as the view text's UTF-8 form, without
  // making the view text. The buffer only grows, so it is never cleared or filled first.
  const std::size_t room = kMaxUtf8PerByte * piece.size();
  if (utf8_.size() < room) utf8_.resize(room);
  const char* const end = MultiByteToUtf8(CP_ACP, piece, utf8_.data());
  // A failed write shows in the stream's error state, which the caller checks per command.
  std::fwrite(utf8_.data(), 1, static_cast<std::size_t>(end - utf8_.data()), out_);
}

void TTextView::DocumentWriteByRef(std::string& fragment) { DocumentWrite(fragment); }
