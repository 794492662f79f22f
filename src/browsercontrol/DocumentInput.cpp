#include "DocumentInput.h"

#include <QStringEncoder>
#include <algorithm>
#include <cstdint>

#include "Unicode.h"

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

// Below this a buffer gains nothing from huge pages (2 MiB each).
constexpr qsizetype kHugePagesFrom = qsizetype{4} << 20;

// Asks for huge pages for the buffer's whole pages; only a hint, so a refusal changes nothing.
void AdviseHugePages([[maybe_unused]] char* data, [[maybe_unused]] qsizetype size) {
#if defined(MADV_HUGEPAGE)
  static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto first = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
  const auto last =
      (reinterpret_cast<std::uintptr_t>(data) + static_cast<std::uintptr_t>(size)) & ~(page - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}

// Room for `needed` bytes. A bigger input moves into a new buffer, advised before anything is
// written into it, rather than growing in place, which would extend it with ordinary pages.
void Reserve(QByteArray& input, qsizetype needed) {
  if (input.capacity() >= needed) return;
  const qsizetype capacity = std::max(needed, 2 * input.capacity());
  if (capacity < kHugePagesFrom) {
    input.reserve(capacity);
    return;
  }
  QByteArray bigger;
  bigger.reserve(capacity);
  AdviseHugePages(bigger.data(), bigger.capacity());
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
