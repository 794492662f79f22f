/*
 * Sets the font QApplication holds for this widget, overriding the parent's.
 */
#include "TStatusBar.h"

#include <QApplication>

TStatusBar::TStatusBar(QWidget* parent) : QStatusBar(parent) {
  setFont(QApplication::font(this));
  setSizeGripEnabled(true);
}
