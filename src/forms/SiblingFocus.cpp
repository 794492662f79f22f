/*
 * Finds the control's index among its parent's tab stops and passes it to MoveTabFocus; a control
 * that is not a tab stop itself leaves the focus alone.
 */
#include "SiblingFocus.h"

#include <QWidget>
#include <algorithm>

#include "TabOrder.h"

void FocusSibling(QWidget& control, bool forward) {
  QWidget* parent = control.parentWidget();
  if (parent == nullptr) return;
  const std::vector<QWidget*> controls = TabStopsOf(*parent);
  const auto at = std::find(controls.begin(), controls.end(), &control);
  if (at == controls.end() || controls.size() < 2) return;
  MoveTabFocus(controls, static_cast<std::size_t>(at - controls.begin()), forward);
}
