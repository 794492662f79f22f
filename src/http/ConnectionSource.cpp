#include "ConnectionSource.h"

#include "Deadline.h"
#include "IdExceptions.h"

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
    const TDeadline idle(timeout_, lastArrival_);
    if (idle.Passed(now)) throw EIdReadTimeout();
    const std::size_t before = connection_.InputBuffer().size();
    if (connection_.ReadMore(SoonerWait(idle.Left(now), floor_.Left(now)))) {
      floor_.Count(connection_.InputBuffer().size() - before);
      lastArrival_ = TClock::now();
      return true;
    }
  }
}
