#pragma once

#include <QObject>
#include <QTimer>
#include <exception>
#include <functional>

// A document the view could not show (its engine's renderer ended, or the load failed) is shown
// once more; when that fails too, the user hears of it, and the next command starts afresh.
class TViewRecovery : public QObject {
 public:
  // `showAgain` loads the document again; `report` is given an EOleError with a message for the
  // user. Both are called from the event loop.
  TViewRecovery(std::function<void()> showAgain, std::function<void(std::exception_ptr)> report,
                QObject* parent);

  // A new document is shown: earlier failures are over.
  void Reset();
  void Succeeded() { retried_ = false; }
  void Failed(const char16_t* reason);

 private:
  void Recover();

  std::function<void()> showAgain_;
  std::function<void(std::exception_ptr)> report_;
  // The engine reports one failure in more than one way; they are taken together.
  QTimer timer_;
  const char16_t* failure_ = nullptr;
  bool retried_ = false;  // the document was shown again after a failure and has not loaded yet
};
