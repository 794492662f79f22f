/*
 * Cuts one line off the front of a buffer without copying, so the returned text is valid only
 * while the buffer is unchanged.
 */
#include "ResponseLine.h"

#include "IdExceptions.h"

std::optional<TResponseLine> TakeResponseLine(std::string_view input, std::size_t maxLineLength) {
  const std::size_t lf = input.find('\n');
  const std::size_t length = lf == std::string_view::npos ? input.size() : lf;
  if (length > maxLineLength) throw EIdReadLnMaxLineLengthExceeded();
  if (lf == std::string_view::npos) return std::nullopt;
  std::string_view text = input.substr(0, lf);
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  // "ab\r\n" gives the text "ab" and 4 bytes consumed.
  return TResponseLine{text, lf + 1};
}

void ThrowHeadTooLarge() { throw EIdException("Max header size exceeded."); }
