#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

// Calls a function once control is back in the event loop, once however often it was asked to
// before then: the view command writes a whole page without returning to the loop.
class TDeferredCall : public QObject {
 public:
  TDeferredCall(std::function<void()> call, QObject* parent);

  void Schedule();

 private:
  QTimer timer_;
};
