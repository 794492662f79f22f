#include <algorithm>

#include "ThreadView.h"

void SplitThreadLines(std::string_view text, TLineList& lines) {
  lines.clear();
  // The text ends at its first NUL.
  text = text.substr(0, text.find('\0'));
  const auto isBreak = [](char c) { return c == '\r' || c == '\n'; };
  auto pos = text.begin();
  while (pos != text.end()) {
    // find_if rather than find_first_of: the latter calls memchr once per byte.
    const auto end = std::find_if(pos, text.end(), isBreak);
    lines.emplace_back(pos, end);
    pos = end;
    if (pos != text.end() && *pos == '\r') ++pos;
    if (pos != text.end() && *pos == '\n') ++pos;
  }
}
