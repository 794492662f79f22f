#pragma once

#include <chrono>
#include <cstdint>

// The least a response must deliver: `MinBytes` in every `Period`, counted period after period
// from the request. Without it a server sending a byte now and then would keep every read within
// its time-out and the call would never end. A period of zero or less, or no bytes, sets no floor.
class TTransferRateFloor {
 public:
  using TClock = std::chrono::steady_clock;

  TTransferRateFloor(std::uint64_t minBytes, std::chrono::milliseconds period,
                     TClock::time_point start);

  void Count(std::uint64_t bytes) { received_ += bytes; }
  // Once the current period is over: throws EIdReadTimeout when it fell short of the floor,
  // otherwise starts the next period.
  void Check(TClock::time_point now);
  // How long a read may wait before the current period is over (at least 1 ms after Check);
  // zero when there is no floor.
  std::chrono::milliseconds Left(TClock::time_point now) const;

 private:
  bool Active() const { return minBytes_ > 0 && period_.count() > 0; }

  std::uint64_t minBytes_;
  std::chrono::milliseconds period_;
  TClock::time_point periodEnd_;
  std::uint64_t received_ = 0;  // in the current period
};
