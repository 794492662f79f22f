#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ThreadCore.h"

namespace {
// The first "<>" from `from` on, or npos. A post's body holds many a "<" of its own mark-up
// ("<br>", links), each a separate look with a search for "<" alone; sixteen places are judged a
// step where SSE2 is at hand.
std::size_t FindSeparator(std::string_view line, std::size_t from) {
#if defined(__SSE2__)
  for (; from + 16 < line.size(); from += 16) {
    const auto* at = reinterpret_cast<const __m128i*>(line.data() + from);
    const __m128i open = _mm_cmpeq_epi8(_mm_loadu_si128(at), _mm_set1_epi8('<'));
    const __m128i close =
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(line.data() + from + 1)),
                       _mm_set1_epi8('>'));
    const auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(open, close)));
    if (found != 0) return from + static_cast<std::size_t>(std::countr_zero(found));
  }
#endif
  return line.find("<>", from);
}

// A "<" preceded by an odd run of lead bytes is the second byte of a double-byte character.
bool IsSecondByte(std::string_view line, std::size_t pos, const TLeadByteSet& leadBytes) {
  std::size_t count = 0;
  while (pos > count && leadBytes.Contains(static_cast<unsigned char>(line[pos - count - 1])))
    ++count;
  return count % 2 == 1;
}
}  // namespace

void SplitPostFields(std::string_view line, TFieldList& fields, const TLeadByteSet& leadBytes) {
  fields.clear();
  std::size_t fieldStart = 0;
  std::size_t searchFrom = 0;
  while (true) {
    const std::size_t at = FindSeparator(line, searchFrom);
    if (at == std::string_view::npos) break;
    if (IsSecondByte(line, at, leadBytes)) {
      searchFrom = at + 1;
      continue;
    }
    fields.push_back(line.substr(fieldStart, at - fieldStart));
    fieldStart = searchFrom = at + 2;
  }
  fields.push_back(line.substr(fieldStart));
  fields.resize(fields.size() + 4);
}
