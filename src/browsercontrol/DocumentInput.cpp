#include "DocumentInput.h"

#include <QStringView>
#include <algorithm>

#include "CodePage.h"
#include "HugePages.h"
#include "Unicode.h"

namespace {

// Room for `needed` bytes. A bigger input moves into a new buffer, advised before anything is
// written into it, rather than growing in place, which would extend it with ordinary pages. A big
// one grows four times over: room costs only address space until it is written, and each move
// copies the whole input into pages that are cleared first.
void Reserve(QByteArray& input, qsizetype needed) {
  if (input.capacity() >= needed) return;
  const bool big = static_cast<std::size_t>(input.capacity()) >= kHugePagesFrom;
  const qsizetype capacity = std::max(needed, (big ? 4 : 2) * input.capacity());
  if (static_cast<std::size_t>(capacity) < kHugePagesFrom) {
    input.reserve(capacity);
    return;
  }
  QByteArray bigger;
  bigger.reserve(capacity);
  AdviseHugePages(bigger.data(), static_cast<std::size_t>(bigger.capacity()));
  bigger.append(QByteArrayView(input));
  input.swap(bigger);
}

}  // namespace

void AppendUtf8(QByteArray& input, std::u16string_view text) {
  const qsizetype start = input.size();
  const auto room = static_cast<qsizetype>(3 * text.size());
  Reserve(input, start + room);
  input.resize(start + room);
  const char* const end = PutUtf8OfUnits(text, input.data() + start);
  if (end == nullptr) {
    // A surrogate (never in a thread's text, which comes from the code page): toUtf8's own
    // form, "?" for one left unpaired.
    input.resize(start);
    input.append(QStringView(text.data(), static_cast<qsizetype>(text.size())).toUtf8());
    return;
  }
  input.resize(end - input.constData());
}

std::string_view AppendUtf8OfCodePage(QByteArray& input, std::string_view piece) {
  const qsizetype start = input.size();
  const auto room = static_cast<qsizetype>(kMaxUtf8PerByte * piece.size());
  Reserve(input, start + room);
  input.resize(start + room);
  const char* const end = MultiByteToUtf8(CP_ACP, piece, input.data() + start);
  input.resize(end - input.constData());
  return {input.constData() + start, static_cast<std::size_t>(input.size() - start)};
}
