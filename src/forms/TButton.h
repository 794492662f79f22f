#pragma once

#include <QPushButton>
#include <functional>

// A push button. Drawn as the default button and pressed by Enter only while it has the focus;
// Space presses it; the arrow keys move the focus to the neighbouring control of its parent.
// While it has the focus, a frame in the highlight colour shows it plainly (the style's own is
// faint).
class TButton : public QPushButton {
 public:
  explicit TButton(QWidget* parent);

  // Runs on every press. A failure that leaves it is caught here, where the press is handled,
  // and given to the application's exception display: it never crosses the event loop.
  std::function<void()> OnClick;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Click();

  static constexpr int FocusFrameWidth = 2;
  static constexpr int FocusFrameInset = 3;  // inside the style's border
};
