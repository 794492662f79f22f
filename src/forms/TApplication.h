#pragma once

#include <exception>
#include <new>
#include <string>
#include <utility>

#include "Exception.h"

class QWidget;

// The application object: its title, its main window, the loop, and the default display of
// failures that escape an event handler.
class TApplication {
 public:
  // Works out the title from the executable's file name; needs the QApplication to exist.
  TApplication();
  explicit TApplication(std::string title);

  // Code page 932 bytes; the caption of the error box.
  const std::string& Title() const { return title_; }
  QWidget* MainForm() const { return mainForm_; }

  // Makes a form of class T into `reference`: the reference is set as soon as the instance
  // exists, before its construction has finished, and reset if construction fails. The first
  // form made becomes the main form.
  template <class T, class... Args>
  void CreateForm(T*& reference, Args&&... args);

  // Shows the main form in its normal state and runs the loop until the last window closes;
  // returns the loop's exit code.
  int Run();

  // The default exception display, for the exception that left an event handler: nothing for
  // `EAbort` and its descendants, the error box for any other `Exception`, the last-chance box
  // for anything else. Returns when the box is closed.
  void HandleException(std::exception_ptr error) const;
  void ShowException(const Exception& error) const;

 private:
  std::string title_;
  QWidget* mainForm_ = nullptr;
};

// The application object of this process, while it exists.
extern TApplication* Application;

template <class T, class... Args>
void TApplication::CreateForm(T*& reference, Args&&... args) {
  void* storage = ::operator new(sizeof(T));
  reference = static_cast<T*>(storage);
  try {
    new (storage) T(std::forward<Args>(args)...);
  } catch (...) {
    reference = nullptr;
    ::operator delete(storage);
    throw;
  }
  if (mainForm_ == nullptr) mainForm_ = reference;
}
