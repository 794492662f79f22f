#pragma once

class QWidget;

// Moves the keyboard focus from `control` to the next (or previous) control of the same parent
// that takes the focus by keyboard, wrapping around, as a keyboard move (the target may select
// its text). Nothing happens when there is no other such control.
void FocusSibling(QWidget& control, bool forward);
