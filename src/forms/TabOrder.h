#pragma once

#include <cstddef>
#include <vector>

class QWidget;

// A control's place in its parent's tab order (0 first). Controls without one are not visited.
void SetTabOrder(QWidget& control, int order);

// The controls inside `container` that Tab visits, depth first in tab order: a control that
// takes no focus itself but holds ordered controls is visited in their place. A control counts
// when it is shown and enabled and it (or the widget it hands its focus to) takes focus by Tab.
std::vector<QWidget*> TabStopsOf(const QWidget& container);

// Moves the keyboard focus as Tab (`forward`) or Shift+Tab does, from the stop at `index` of
// `stops` to the one after or before it, wrapping around at either end; from no stop
// (`index` == stops.size()) to the first or the last. `stops` is not empty.
void MoveTabFocus(const std::vector<QWidget*>& stops, std::size_t index, bool forward);
