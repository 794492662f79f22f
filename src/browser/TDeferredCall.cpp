/*
 * Folds a burst of requests into one call through a single-shot timer of zero interval.
 */
#include "TDeferredCall.h"

#include <utility>

TDeferredCall::TDeferredCall(std::function<void()> call, QObject* parent) : QObject(parent) {
  timer_.setSingleShot(true);
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, std::move(call));
}

// The timer is already inactive when the call runs, so a request made inside it schedules another.
void TDeferredCall::Schedule() {
  if (!timer_.isActive()) timer_.start();
}
