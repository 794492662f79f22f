/*
 * Scales integers through a 64-bit product, so that the multiplication cannot overflow before the
 * division brings the value back down; ScaleBounds applies this to a rectangle's four numbers.
 */
#include "ControlScaling.h"

#include <cstdint>

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
  // Half the denominator is added in the direction of the quotient's sign, because integer
  // division truncates toward zero: 10 * 15 / 12 becomes (150 + 6) / 12 = 13, and -10 gives -13.
  const std::int64_t half = (denominator < 0 ? -denominator : denominator) / 2;
  const std::int64_t rounded = (product < 0) == (denominator < 0)
                                   ? product + (denominator < 0 ? -half : half)
                                   : product - (denominator < 0 ? -half : half);
  return static_cast<int>(rounded / denominator);
}

QRect ScaleBounds(const QRect& bounds, int numerator, int denominator) {
  return {MulDiv(bounds.x(), numerator, denominator), MulDiv(bounds.y(), numerator, denominator),
          MulDiv(bounds.width(), numerator, denominator),
          MulDiv(bounds.height(), numerator, denominator)};
}
