/*
 * Checks where a form puts its controls: at its stored bounds, after scaling at the start, on
 * resizing and when scrolled. The tests build a TTestForm from MainWindowShape, and most bring it
 * to a known client size through ShowAt before they compare geometry. Passing WindowTextHeight()
 * as the design height makes the scaling ratio one, so the stored numbers can be compared directly
 * whatever font is installed. The fixed parts are the bar, 41 high, and the status bar, 19 high;
 * together they make the 60 pixels below which the form scrolls.
 */
#include <QFontDatabase>
#include <QScrollBar>
#include <QStyle>
#include <QtTest>

#include "TestForm.h"

namespace {

// Looks at direct children only, so a scroll bar inside one of the controls is not taken for the
// form's own. Returns null when there is none.
QScrollBar* VerticalScrollBarOf(const QWidget& form) {
  for (QScrollBar* bar : form.findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
    if (bar->orientation() == Qt::Vertical) return bar;
  return nullptr;
}

// Searches the whole tree, unlike the function above, and counts only bars that are visible; a
// hidden one does no harm.
bool HasVisibleHorizontalScrollBar(const QWidget& form) {
  for (const QScrollBar* bar : form.findChildren<QScrollBar*>())
    if (bar->orientation() == Qt::Horizontal && bar->isVisible()) return true;
  return false;
}

// Shows the form at a client size and lets it settle.
void ShowAt(TTestForm& form, QSize client) {
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  // Resized only after the window is exposed, so that the window system's first size does not
  // override the one asked for; the comparison retries until the new size has arrived.
  form.resize(client);
  QTRY_COMPARE(form.size(), client);
}

}  // namespace

class FormLayoutTest : public QObject {
  Q_OBJECT
 private slots:
  void OpensAtItsStoredBounds() {
    TTestForm form(MainWindowShape(12));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // This platform draws no frame, so the outer size is the client size.
    QCOMPARE(form.frameGeometry(), QRect(192, 114, 696, 480));
  }

  void ScalesAtStartByTheTextHeight_data() {
    const int h = WindowTextHeight();
    QTest::addColumn<int>("designTextHeight");
    QTest::addColumn<int>("barHeight");
    QTest::addColumn<QRect>("button");
    QTest::addColumn<QPoint>("label");
    QTest::addColumn<QRect>("box");
    QTest::newRow("design height met: no scaling")
        << h << 41 << QRect(280, 8, 75, 25) << QPoint(88, 8) << QRect(152, 8, 121, h + 8);
    // The ratio is h / 2h, one half, with halves rounded up: the bar's 41 gives 20.5 and so 21,
    // the button's 75 by 25 gives 38 by 13, and the box's width 121 gives 61.
    QTest::newRow("text half the design height")
        << 2 * h << 21 << QRect(140, 4, 38, 13) << QPoint(44, 4) << QRect(76, 4, 61, h + 8);
  }
  void ScalesAtStartByTheTextHeight() {
    QFETCH(int, designTextHeight);
    QFETCH(int, barHeight);
    QFETCH(QRect, button);
    QFETCH(QPoint, label);
    QFETCH(QRect, box);
    TTestForm form(MainWindowShape(designTextHeight));
    ShowAt(form, {696, 480});
    QCOMPARE(form.Control("Bar")->geometry(), QRect(0, 0, 696, barHeight));
    QCOMPARE(form.Control("Button")->geometry(), button);
    QCOMPARE(form.Control("Label")->pos(), label);
    // The label fits its text; the box's height follows its font.
    QCOMPARE(form.Control("Label")->size(), form.Control("Label")->sizeHint());
    QCOMPARE(form.Control("Box")->geometry(), box);
    // The same in both rows: the status bar's height is not scaled.
    QCOMPARE(form.Control("Status")->height(), 19);
  }

  void WindowFontIsOneJapaneseFace() {
    TTestForm form(MainWindowShape(12));
    const QFontInfo face(form.font());
    QVERIFY2(QFontDatabase::writingSystems(face.family()).contains(QFontDatabase::Japanese),
             qPrintable(face.family()));
    QCOMPARE(face.pixelSize(), 12);
    // The status bar keeps the system's font.
    QCOMPARE(form.Control("Status")->font(), QApplication::font(form.Control("Status")));
    QVERIFY(form.Control("Status")->font() != form.font());
  }

  void AlignsOnEveryResize_data() {
    QTest::addColumn<QSize>("client");
    QTest::newRow("stored size") << QSize(696, 480);
    QTest::newRow("smaller") << QSize(500, 300);
    QTest::newRow("larger") << QSize(1200, 900);
    // 41 + 19 = 60, the smallest height without scrolling; the view is then 0 high.
    QTest::newRow("exactly the stack") << QSize(400, 60);
    // The button starts at 280, beyond the right edge at 120, and still no horizontal scroll bar
    // may appear.
    QTest::newRow("narrower than the bar's controls") << QSize(120, 200);
  }
  void AlignsOnEveryResize() {
    QFETCH(QSize, client);
    TTestForm form(MainWindowShape(WindowTextHeight()));
    ShowAt(form, client);
    const int w = client.width();
    const int h = client.height();
    QCOMPARE(form.Control("Bar")->geometry(), QRect(0, 0, w, 41));
    QCOMPARE(form.Control("Status")->geometry(), QRect(0, h - 19, w, 19));
    QCOMPARE(form.Control("View")->geometry(), QRect(0, 41, w, h - 60));
    QVERIFY(!VerticalScrollBarOf(form)->isVisible());
    QVERIFY(!HasVisibleHorizontalScrollBar(form));
    QVERIFY(form.Control<TStatusBar>("Status")->isSizeGripEnabled());
    // The bar's controls keep their places; a narrow window cuts them off.
    QCOMPARE(form.Control("Button")->pos(), QPoint(280, 8));
  }

  void ScrollsVerticallyBelowTheStack_data() {
    QTest::addColumn<int>("clientHeight");
    QTest::newRow("one pixel short") << 59;
    QTest::newRow("half") << 30;
    QTest::newRow("nothing") << 0;
  }
  void ScrollsVerticallyBelowTheStack() {
    QFETCH(int, clientHeight);
    TTestForm form(MainWindowShape(WindowTextHeight()));
    ShowAt(form, {500, clientHeight});
    QScrollBar* bar = VerticalScrollBarOf(form);
    QVERIFY(bar->isVisible());
    // The range is exactly the missing height: 1 for a client height of 59, 30 for 30 and 60 for
    // 0.
    QCOMPARE(bar->maximum(), 60 - clientHeight);
    // The scroll bar takes its width from the client area, so aligned controls are narrower than
    // 500 by the style's extent.
    const int w = 500 - form.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &form);
    QCOMPARE(bar->geometry(), QRect(w, 0, 500 - w, clientHeight));
    QCOMPARE(form.Control("Bar")->geometry(), QRect(0, 0, w, 41));
    QCOMPARE(form.Control("View")->geometry(), QRect(0, 41, w, 0));
    QCOMPARE(form.Control("Status")->geometry(), QRect(0, 41, w, 19));
    // The grip is on only while the status bar lies at the window's bottom edge: off here, on
    // again once scrolled to the end.
    QVERIFY(!form.Control<TStatusBar>("Status")->isSizeGripEnabled());
    QVERIFY(!HasVisibleHorizontalScrollBar(form));

    bar->setValue(bar->maximum());
    const int offset = 60 - clientHeight;
    // At a client height of 30 the offset is 30: the bar moves to -30 and the status bar to 11, so
    // it ends at 30, the bottom edge.
    QCOMPARE(form.Control("Bar")->geometry(), QRect(0, -offset, w, 41));
    QCOMPARE(form.Control("Status")->geometry(), QRect(0, 41 - offset, w, 19));
    QVERIFY(form.Control<TStatusBar>("Status")->isSizeGripEnabled());

    // Growing back removes the scroll bar and the offset.
    form.resize(500, 300);
    QTRY_VERIFY(!bar->isVisible());
    QCOMPARE(form.Control("Bar")->geometry(), QRect(0, 0, 500, 41));
    // 300 - 41 - 19 = 240.
    QCOMPARE(form.Control("View")->geometry(), QRect(0, 41, 500, 240));
  }
};

QTEST_MAIN(FormLayoutTest)
#include "FormLayoutTest.moc"
