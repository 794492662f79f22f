/*
 * Checks the integer arithmetic that scales a form's stored positions and sizes by a ratio of text
 * heights: first the rounding of a single value, then a rectangle whose four numbers are each
 * rounded on their own.
 */
#include <QtTest>

#include "ControlScaling.h"

class ControlScalingTest : public QObject {
  Q_OBJECT
 private slots:
  void MulDivRounds_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<int>("result");
    QTest::newRow("unchanged") << 41 << 12 << 12 << 41;
    QTest::newRow("top bar grows") << 41 << 13 << 12 << 44;
    QTest::newRow("top bar grows more") << 41 << 17 << 12 << 58;
    // 88 * 17 / 12 is 124.67, which goes up to 125; the next row's 8 * 17 / 12 is 11.33, which
    // goes down to 11.
    QTest::newRow("rounds up past half") << 88 << 17 << 12 << 125;
    QTest::newRow("rounds down below half") << 8 << 17 << 12 << 11;
    QTest::newRow("half away from zero") << 3 << 1 << 2 << 2;
    QTest::newRow("negative half away from zero") << -3 << 1 << 2 << -2;
    QTest::newRow("negative denominator") << 3 << 1 << -2 << -2;
    QTest::newRow("shrinks") << 41 << 10 << 12 << 34;
    // The product, 6000000000, does not fit in 32 bits although the result does, so the
    // intermediate value must be wider than int.
    QTest::newRow("no overflow in the product") << 2000000000 << 3 << 4 << 1500000000;
    // Division by zero is reported as -1, a value that an ordinary scaling can also give.
    QTest::newRow("zero denominator") << 5 << 1 << 0 << -1;
  }
  void MulDivRounds() {
    QFETCH(int, number);
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(int, result);
    QCOMPARE(MulDiv(number, numerator, denominator), result);
  }

  void BoundsScaleEachValue() {
    // At 13/12 the values are 303.33, 8.67, 81.25 and 27.08 before rounding.
    QCOMPARE(ScaleBounds(QRect(280, 8, 75, 25), 13, 12), QRect(303, 9, 81, 27));
    QCOMPARE(ScaleBounds(QRect(280, 8, 75, 25), 17, 12), QRect(397, 11, 106, 35));
    QCOMPARE(ScaleBounds(QRect(152, 8, 121, 20), 12, 12), QRect(152, 8, 121, 20));
  }
};

QTEST_APPLESS_MAIN(ControlScalingTest)
#include "ControlScalingTest.moc"
