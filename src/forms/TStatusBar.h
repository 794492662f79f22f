#pragma once

#include <QStatusBar>

// A status bar in the system's status font, whatever its window's font. Its size grip is shown
// only while its bottom-right corner is that of the window's client area.
class TStatusBar : public QStatusBar {
 public:
  explicit TStatusBar(QWidget* parent);
};
