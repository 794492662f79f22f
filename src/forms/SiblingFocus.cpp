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
  const std::size_t index = static_cast<std::size_t>(at - controls.begin());
  const std::size_t count = controls.size();
  QWidget* target = controls[forward ? (index + 1) % count : (index + count - 1) % count];
  target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}
