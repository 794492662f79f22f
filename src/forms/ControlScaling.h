#pragma once

#include <QRect>

// number * numerator / denominator, rounded to the nearest integer, halves away from zero;
// -1 when the denominator is 0.
int MulDiv(int number, int numerator, int denominator);

// A control's position and size scaled by numerator / denominator, each one separately.
QRect ScaleBounds(const QRect& bounds, int numerator, int denominator);
