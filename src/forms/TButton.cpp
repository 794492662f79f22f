/*
 * Connects Qt's click signal to a replaceable handler and narrows which keys press the button.
 * Mouse, Space and plain Enter all end in the clicked signal and so in Click, which keeps
 * exceptions out of Qt's event loop.
 */
#include "TButton.h"

#include <QKeyEvent>
#include <QPainter>

#include "SiblingFocus.h"
#include "TApplication.h"

TButton::TButton(QWidget* parent) : QPushButton(parent) {
  // QPushButton answers Enter only when it is auto-default or default, and outside a QDialog
  // auto-default is off unless set.
  setAutoDefault(true);
  connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

void TButton::Click() {
  if (!OnClick) return;
  try {
    OnClick();
  } catch (...) {
    if (Application != nullptr) Application->HandleException(std::current_exception());
  }
}

void TButton::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    // Keypad Enter carries KeypadModifier, which the mask leaves out, so it still presses.
    case Qt::Key_Enter:
      // Enter with Shift, Ctrl or Alt is not a press.
      if ((event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) != 0)
        return event->ignore();
      break;
    case Qt::Key_Right:
    case Qt::Key_Down:
      // Returning here keeps the base class from handling the arrow key as well.
      return FocusSibling(*this, true);
    case Qt::Key_Left:
    case Qt::Key_Up:
      return FocusSibling(*this, false);
    default:
      break;
  }
  QPushButton::keyPressEvent(event);
}

void TButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(this);
  painter.setPen(QPen(palette().color(QPalette::Highlight), FocusFrameWidth));
  painter.setBrush(Qt::NoBrush);
  const int inset = FocusFrameInset;
  painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}
