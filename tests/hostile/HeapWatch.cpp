// Replaces the global operator new and delete of the test program with counting ones, so a
// test can see what the client holds while it reads a hostile response.
#include "HeapWatch.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Bytes in live blocks, by the size malloc really set aside rather than the size asked for.
std::atomic<std::size_t> held{0};
std::atomic<std::size_t> baseline{0};
std::atomic<std::size_t> peak{0};
std::atomic<std::size_t> largest{0};

// Raises the mark without a lock. A failed exchange reloads seen, so the loop ends once another
// thread has stored a value at least as large.
void RaiseTo(std::atomic<std::size_t>& mark, std::size_t value) {
  std::size_t seen = mark.load();
  while (value > seen && !mark.compare_exchange_weak(seen, value)) {
  }
}

void* Allocate(std::size_t size) noexcept {
  // Noted before the allocation, so a huge request counts even when malloc refuses it.
  RaiseTo(largest, size);
  // malloc(0) may return null, which would look like a failure; operator new must return a block.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block != nullptr) RaiseTo(peak, held += malloc_usable_size(block));
  return block;
}

void Release(void* block) noexcept {
  if (block == nullptr) return;
  // Must be asked before free, and must be the same measure that Allocate added, or the count
  // drifts.
  held -= malloc_usable_size(block);
  std::free(block);
}

}  // namespace

void HeapWatch::Reset() {
  // Memory already held becomes the zero line for PeakBytes: with a baseline of 300 and a peak of
  // 500 it gives 200.
  baseline = held.load();
  peak = held.load();
  largest = 0;
}

std::size_t HeapWatch::PeakBytes() { return peak - std::min(peak.load(), baseline.load()); }

std::size_t HeapWatch::LargestBytes() { return largest; }

void* operator new(std::size_t size) {
  if (void* block = Allocate(size)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* block) noexcept { Release(block); }
void operator delete[](void* block) noexcept { Release(block); }
void operator delete(void* block, std::size_t) noexcept { Release(block); }
void operator delete[](void* block, std::size_t) noexcept { Release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }
