/*
 * Gives a failed document one more showing, then reports the next failure unless a success or
 * reset came between.
 */
#include "TViewRecovery.h"

#include <utility>

#include "CodePage.h"
#include "EOleSysError.h"

TViewRecovery::TViewRecovery(std::function<void()> showAgain,
                             std::function<void(std::exception_ptr)> report, QObject* parent)
    : QObject(parent), showAgain_(std::move(showAgain)), report_(std::move(report)) {
  timer_.setSingleShot(true);
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, &TViewRecovery::Recover);
}

void TViewRecovery::Reset() {
  retried_ = false;
  timer_.stop();
}

void TViewRecovery::Failed(const char16_t* reason) {
  // While a recovery is pending, further reports are dropped and the first reason stands.
  if (timer_.isActive()) return;
  failure_ = reason;
  timer_.start();
}

void TViewRecovery::Recover() {
  if (!retried_) {
    // Set before the call, so a failure during it already counts as the second.
    retried_ = true;
    showAgain_();
    return;
  }
  retried_ = false;
  report_(std::make_exception_ptr(EOleError(WideCharToMultiByte(CP_ACP, failure_))));
}
