#pragma once

#include <cstddef>

// Watches the heap of the whole test process through operator new and delete: how much is
// held at most at once, and the largest single request, since the last Reset.
namespace HeapWatch {
void Reset();
std::size_t PeakBytes();     // most bytes held at once, above what was held at Reset
std::size_t LargestBytes();  // largest single allocation asked for
}  // namespace HeapWatch
