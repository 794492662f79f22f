/*
 * Feeds a response reader from a connection under two limits, the idle time-out and the
 * transfer-rate floor. Both read methods go through Receive, which reports each arrival to the
 * floor and restarts the idle time.
 */
#include "ConnectionSource.h"

#include <algorithm>

#include "Deadline.h"
#include "IdExceptions.h"

TConnectionSource::TConnectionSource(TByteStream& connection, std::chrono::milliseconds timeout,
                                     TTransferRateFloor& floor)
    : connection_(connection),
      timeout_(timeout),
      floor_(floor),
      lastArrival_(TTransferRateFloor::TClock::now()) {}

bool TConnectionSource::ReadMore() { return Receive(connection_.InputBuffer(), ReceiveBlock); }

bool TConnectionSource::ReadMoreInto(std::string& target, std::size_t most) {
  return Receive(target, std::min(most, ReceiveBlock));
}

bool TConnectionSource::Receive(std::string& target, std::size_t most) {
  using TClock = TTransferRateFloor::TClock;
  for (;;) {
    if (connection_.ClosedByServer()) return false;
    const TClock::time_point now = TClock::now();
    floor_.Check(now);
    // Counted from the last arrival, not from this call, so time spent between reads also uses up
    // the time-out.
    const TDeadline idle(timeout_, lastArrival_);
    if (idle.Passed(now)) throw EIdReadTimeout();
    const std::size_t before = target.size();
    // False only means the sooner limit's wait ended; the loop then lets the checks above decide
    // whether to throw.
    if (connection_.ReadInto(target, most, SoonerWait(idle.Left(now), floor_.Left(now)))) {
      floor_.Count(target.size() - before);
      lastArrival_ = TClock::now();
      return true;
    }
  }
}
