#pragma once

#include <algorithm>
#include <chrono>
#include <climits>

// The client's one rule for a bound on a wait: a time-out of zero or less means no limit;
// otherwise the wait ends `timeout` after it starts, however many polls it takes.
class TDeadline {
 public:
  using TClock = std::chrono::steady_clock;

  explicit TDeadline(std::chrono::milliseconds timeout, TClock::time_point start = TClock::now())
      : bounded_(timeout.count() > 0), end_(start + timeout) {}

  // The bound has come (never, without a limit).
  bool Passed(TClock::time_point now = TClock::now()) const {
    return bounded_ && Left(now).count() <= 0;
  }
  // What is left, rounded up to whole milliseconds, for a wait that reads zero or less as no
  // limit: zero without a limit (and, once passed, zero or less: check Passed first).
  std::chrono::milliseconds Left(TClock::time_point now = TClock::now()) const {
    return bounded_ ? std::chrono::ceil<std::chrono::milliseconds>(end_ - now)
                    : std::chrono::milliseconds(0);
  }
  // The same for poll(): -1 without a limit, otherwise what is left (0 once passed).
  int PollMilliseconds(TClock::time_point now = TClock::now()) const {
    if (!bounded_) return -1;
    return static_cast<int>(std::clamp<long long>(Left(now).count(), 0, INT_MAX));
  }

 private:
  bool bounded_;
  TClock::time_point end_;
};

// The sooner of two waits, each zero or less for no limit.
inline std::chrono::milliseconds SoonerWait(std::chrono::milliseconds a,
                                            std::chrono::milliseconds b) {
  if (a.count() <= 0) return b;
  if (b.count() <= 0) return a;
  return std::min(a, b);
}
