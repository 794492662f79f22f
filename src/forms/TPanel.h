#pragma once

#include <QFrame>

// A container bar in its window's colour; it takes no focus itself, its controls are visited
// in its place in the tab order.
class TPanel : public QFrame {
 public:
  explicit TPanel(QWidget* parent) : QFrame(parent) { setFocusPolicy(Qt::NoFocus); }
};
