#include "PosterId.h"

#include <algorithm>

#include "ViewText.h"

namespace {

constexpr qsizetype ShortestId = 8;

// White space as the reading tools' patterns know it, so that an ID reads the same everywhere.
bool IsBlank(char16_t c) {
  return (c >= u'\t' && c <= u'\r') || c == u' ' || c == u'\u00A0' || c == u'\u1680' ||
         (c >= u'\u2000' && c <= u'\u200A') || c == u'\u2028' || c == u'\u2029' || c == u'\u202F' ||
         c == u'\u205F' || c == u'\u3000' || c == u'\uFEFF';
}

}  // namespace

QString PosterIdOfDate(std::string_view date) {
  // Alone, the date field reads as in its post: the bytes around it are ASCII.
  const std::u16string text = ToViewText(date);
  auto end = text.end();
  while (end != text.begin() && IsBlank(end[-1])) --end;
  const auto start = std::find_if(std::make_reverse_iterator(end), text.rend(), IsBlank).base();
  const std::u16string_view word(text.data() + (start - text.begin()),
                                 static_cast<std::size_t>(end - start));
  if (!word.starts_with(u"ID:") || static_cast<qsizetype>(word.size()) - 3 < ShortestId) return {};
  return QString::fromUtf16(word.data() + 3, static_cast<qsizetype>(word.size()) - 3);
}
