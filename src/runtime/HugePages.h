#pragma once

// Big buffers filled once from start to end (a thread's body, a document's input) ask for huge
// pages: taking 30 MB a fresh 4 KiB page at a time, each with its fault, cost more than filling
// it.

#include <cstddef>
#include <cstdint>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#include <unistd.h>
#endif

// Below this a buffer gains nothing from huge pages (2 MiB each).
inline constexpr std::size_t kHugePagesFrom = std::size_t{4} << 20;

// Asks for huge pages for the whole pages of `size` bytes at `data`, before anything is written
// there; only a hint, so a refusal, or a system without them, changes nothing.
inline void AdviseHugePages([[maybe_unused]] char* data, [[maybe_unused]] std::size_t size) {
#if defined(MADV_HUGEPAGE)
  if (size < kHugePagesFrom) return;
  static const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto first = (reinterpret_cast<std::uintptr_t>(data) + page - 1) & ~(page - 1);
  const auto last = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(page - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#endif
}
