#include <cstring>

#include "ThreadCore.h"

namespace {
// The first `byte` from `from` on, or `end`.
const char* Find(const char* from, const char* end, char byte) {
  const void* found = std::memchr(from, byte, static_cast<std::size_t>(end - from));
  return found != nullptr ? static_cast<const char*>(found) : end;
}
}  // namespace

void SplitThreadLines(std::string_view text, TLineList& lines) {
  lines.clear();
  // The text ends at its first NUL.
  text = text.substr(0, text.find('\0'));
  const char* pos = text.data();
  const char* const end = pos + text.size();
  // memchr scans a block at a time; the next CR is looked for again only once it is passed, so
  // a text without CRs is scanned for them once.
  const char* nextCr = Find(pos, end, '\r');
  while (pos != end) {
    if (nextCr < pos) nextCr = Find(pos, end, '\r');
    const char* const lineEnd = Find(pos, nextCr, '\n');
    lines.emplace_back(pos, static_cast<std::size_t>(lineEnd - pos));
    pos = lineEnd;
    if (pos != end && *pos == '\r') ++pos;
    if (pos != end && *pos == '\n') ++pos;
  }
}
