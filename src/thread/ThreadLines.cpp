#include <cstring>

#include "ThreadCore.h"

namespace {
// The first `byte` from `from` on, or `end`.
const char* Find(const char* from, const char* end, char byte) {
  const void* found = std::memchr(from, byte, static_cast<std::size_t>(end - from));
  return found != nullptr ? static_cast<const char*>(found) : end;
}
}  // namespace

// The text ends at its first NUL. memchr scans a block at a time; the next CR is looked for
// again only once it is passed, so a text without CRs is scanned for them once.
TThreadLines::TThreadLines(std::string_view text)
    : pos_(text.data()),
      end_(text.data() + text.substr(0, text.find('\0')).size()),
      nextCr_(Find(pos_, end_, '\r')) {}

bool TThreadLines::Next(std::string_view& line) {
  if (pos_ == end_) return false;
  if (nextCr_ < pos_) nextCr_ = Find(pos_, end_, '\r');
  const char* const lineEnd = Find(pos_, nextCr_, '\n');
  line = std::string_view(pos_, static_cast<std::size_t>(lineEnd - pos_));
  pos_ = lineEnd;
  if (pos_ != end_ && *pos_ == '\r') ++pos_;
  if (pos_ != end_ && *pos_ == '\n') ++pos_;
  return true;
}

void SplitThreadLines(std::string_view text, TLineList& lines) {
  lines.clear();
  TThreadLines reader(text);
  std::string_view line;
  while (reader.Next(line)) lines.push_back(line);
}
