/*
 * Keeps each control's place in a dynamic property on the widget itself, so no separate registry
 * has to follow controls as they come and go. TabStopsOf reads those places afresh on each call
 * and flattens the widget tree into a list, and MoveTabFocus steps through such a list.
 */
#include "TabOrder.h"

#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace {

constexpr const char* TabOrderProperty = "TabOrder";

bool HasTabOrder(const QWidget& control) { return control.property(TabOrderProperty).isValid(); }

int TabOrderOf(const QWidget& control) { return control.property(TabOrderProperty).toInt(); }

bool TakesTabFocus(const QWidget& control) {
  const QWidget* target = &control;
  while (target->focusProxy() != nullptr) target = target->focusProxy();
  return (target->focusPolicy() & Qt::TabFocus) != 0;
}

std::vector<QWidget*> OrderedChildren(const QWidget& container) {
  std::vector<QWidget*> children;
  for (QWidget* child : container.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (HasTabOrder(*child)) children.push_back(child);
  // Stable, so controls with equal places keep the order findChildren gave them.
  std::stable_sort(children.begin(), children.end(), [](const QWidget* a, const QWidget* b) {
    return TabOrderOf(*a) < TabOrderOf(*b);
  });
  return children;
}

void CollectTabStops(const QWidget& container, std::vector<QWidget*>& stops) {
  for (QWidget* child : OrderedChildren(container)) {
    // Skipping here drops everything inside a hidden or disabled container too.
    if (child->isHidden() || !child->isEnabled()) continue;
    if (TakesTabFocus(*child))
      stops.push_back(child);
    else
      CollectTabStops(*child, stops);
  }
}

}  // namespace

void SetTabOrder(QWidget& control, int order) { control.setProperty(TabOrderProperty, order); }

std::vector<QWidget*> TabStopsOf(const QWidget& container) {
  std::vector<QWidget*> stops;
  CollectTabStops(container, stops);
  return stops;
}

void MoveTabFocus(const std::vector<QWidget*>& stops, std::size_t index, bool forward) {
  const std::size_t count = stops.size();
  std::size_t target = 0;
  // Adding count before subtracting keeps the unsigned index from wrapping below zero: of 3 stops,
  // back from 0 gives (0 + 3 - 1) % 3 = 2.
  if (index == count)
    target = forward ? 0 : count - 1;
  else
    target = forward ? (index + 1) % count : (index + count - 1) % count;
  stops[target]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}
