#include "TextView.h"

#include "ThreadView.h"
#include "Utf8Text.h"

void TTextView::DocumentWrite(std::string_view piece) {
  utf8_.clear();
  AppendUtf8(ToViewText(piece), utf8_);
  // A failed write shows in the stream's error state, which the caller checks per command.
  std::fwrite(utf8_.data(), 1, utf8_.size(), out_);
}

void TTextView::DocumentWriteByRef(std::string& fragment) { DocumentWrite(fragment); }
