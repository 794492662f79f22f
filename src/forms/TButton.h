#pragma once

#include <QPushButton>
#include <functional>

// A push button. Drawn as the default button and pressed by Enter only while it has the focus;
// Space presses it; the arrow keys move the focus to the neighbouring control of its parent.
class TButton : public QPushButton {
 public:
  explicit TButton(QWidget* parent);

  // Runs on every press. A failure that leaves it is caught here, where the press is handled,
  // and given to the application's exception display: it never crosses the event loop.
  std::function<void()> OnClick;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Click();
};
