#include "DocumentInput.h"

#include <QStringEncoder>
#include <algorithm>

#include "HugePages.h"
#include "Unicode.h"

namespace {

// Room for `needed` bytes. A bigger input moves into a new buffer, advised before anything is
// written into it, rather than growing in place, which would extend it with ordinary pages.
void Reserve(QByteArray& input, qsizetype needed) {
  if (input.capacity() >= needed) return;
  const qsizetype capacity = std::max(needed, 2 * input.capacity());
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
  const QStringView view(text.data(), static_cast<qsizetype>(text.size()));
  QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  const qsizetype start = input.size();
  const qsizetype room = encoder.requiredSpace(view.size());
  Reserve(input, start + room);
  // The encoder writes U+FFFD for a surrogate left unpaired where toUtf8 writes "?": such a text
  // (never one of a thread's, which come from the code page) takes toUtf8's own way.
  if (HasMaskedUnit(text, 0xF800, 0xD800)) {
    input.append(view.toUtf8());
    return;
  }
  input.resize(start + room);
  char* const end = encoder.appendToBuffer(input.data() + start, view);
  input.resize(end - input.constData());
}
