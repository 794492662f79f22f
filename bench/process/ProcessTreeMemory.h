#pragma once

#include <sys/types.h>

#include <atomic>
#include <thread>

// Samples the memory of a process and all its descendants (the web engine's helpers, and the
// renderers its zygote forks) every 20 ms on a thread of its own, and keeps the peaks: the sum
// of their resident sets, and the sum of their proportional sets (shared pages split between
// the processes that map them).
class TProcessTreeMemory {
 public:
  explicit TProcessTreeMemory(pid_t root);
  ~TProcessTreeMemory();
  TProcessTreeMemory(const TProcessTreeMemory&) = delete;
  TProcessTreeMemory& operator=(const TProcessTreeMemory&) = delete;

  double PeakResidentMB() const { return static_cast<double>(peakResidentKB_.load()) / 1024.0; }
  double PeakProportionalMB() const {
    return static_cast<double>(peakProportionalKB_.load()) / 1024.0;
  }

 private:
  void Sample();

  pid_t root_;
  std::atomic<bool> stop_{false};
  std::atomic<long> peakResidentKB_{0};
  std::atomic<long> peakProportionalKB_{0};
  std::thread sampler_;
};
