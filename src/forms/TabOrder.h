#pragma once

#include <vector>

class QWidget;

// A control's place in its parent's tab order (0 first). Controls without one are not visited.
void SetTabOrder(QWidget& control, int order);

// The controls inside `container` that Tab visits, depth first in tab order: a control that
// takes no focus itself but holds ordered controls is visited in their place. A control counts
// when it is shown and enabled and it (or the widget it hands its focus to) takes focus by Tab.
std::vector<QWidget*> TabStopsOf(const QWidget& container);
