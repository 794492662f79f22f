#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ThreadCore.h"

namespace {
bool EndsLine(char byte) { return byte == '\n' || byte == '\r' || byte == '\0'; }

// The first LF, CR or NUL from `from` on, or `end`: one pass finds where the line ends and whether
// the text ends there. Sixteen bytes a step where SSE2 is at hand.
const char* FindLineEnd(const char* from, const char* end) {
#if defined(__SSE2__)
  for (; end - from >= 16; from += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const auto is = [chunk](char byte) { return _mm_cmpeq_epi8(chunk, _mm_set1_epi8(byte)); };
    const auto found = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(is('\n'), is('\r')), is('\0'))));
    if (found != 0) return from + std::countr_zero(found);
  }
#endif
  while (from != end && !EndsLine(*from)) ++from;
  return from;
}
}  // namespace

TThreadLines::TThreadLines(std::string_view text)
    : pos_(text.data()), end_(text.data() + text.size()) {}

// The text ends at its first NUL, found as a line's end like a break, so the text is read once.
bool TThreadLines::Next(std::string_view& line) {
  if (pos_ == end_ || *pos_ == '\0') {
    pos_ = end_;
    return false;
  }
  const char* const lineEnd = FindLineEnd(pos_, end_);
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
