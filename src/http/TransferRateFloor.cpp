#include "TransferRateFloor.h"

#include "IdExceptions.h"

TTransferRateFloor::TTransferRateFloor(std::uint64_t minBytes, std::chrono::milliseconds period,
                                       TClock::time_point start)
    : minBytes_(minBytes), period_(period), periodEnd_(start + period) {}

void TTransferRateFloor::Check(TClock::time_point now) {
  if (!Active() || now < periodEnd_) return;
  if (received_ < minBytes_) throw EIdReadTimeout();
  received_ = 0;
  // A check that comes late still starts the next period now, so it is never shorter than one.
  periodEnd_ = now + period_;
}

std::chrono::milliseconds TTransferRateFloor::Left(TClock::time_point now) const {
  if (!Active()) return std::chrono::milliseconds(0);
  return std::chrono::ceil<std::chrono::milliseconds>(periodEnd_ - now);
}
