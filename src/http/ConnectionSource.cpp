#include "ConnectionSource.h"

#include <algorithm>

#include "IdExceptions.h"

namespace {

// The sooner of two waits, where zero or less is no limit.
std::chrono::milliseconds Sooner(std::chrono::milliseconds a, std::chrono::milliseconds b) {
  if (a.count() <= 0) return b;
  if (b.count() <= 0) return a;
  return std::min(a, b);
}

}  // namespace

TConnectionSource::TConnectionSource(TByteStream& connection, std::chrono::milliseconds timeout,
                                     TTransferRateFloor& floor)
    : connection_(connection),
      timeout_(timeout),
      floor_(floor),
      lastArrival_(TTransferRateFloor::TClock::now()) {}

bool TConnectionSource::ReadMore() {
  using TClock = TTransferRateFloor::TClock;
  for (;;) {
    if (connection_.ClosedByServer()) return false;
    const TClock::time_point now = TClock::now();
    floor_.Check(now);
    std::chrono::milliseconds idleLeft{0};
    if (timeout_.count() > 0) {
      idleLeft = std::chrono::ceil<std::chrono::milliseconds>(lastArrival_ + timeout_ - now);
      if (idleLeft.count() <= 0) throw EIdReadTimeout();
    }
    const std::size_t before = connection_.InputBuffer().size();
    if (connection_.ReadMore(Sooner(idleLeft, floor_.Left(now)))) {
      floor_.Count(connection_.InputBuffer().size() - before);
      lastArrival_ = TClock::now();
      return true;
    }
  }
}
