#include "ThreadCore.h"

namespace {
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
    const std::size_t at = line.find("<>", searchFrom);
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
