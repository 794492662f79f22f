// 見る's focus is plain to see: a frame in the highlight colour while the button has the focus,
// none without it.

#include <QLineEdit>
#include <QtTest>

#include "TButton.h"

class ButtonFocusFrameTest : public QObject {
  Q_OBJECT
 private slots:
  void TheFocusedButtonIsFramedInTheHighlightColour() {
    QWidget window;
    auto* box = new QLineEdit(&window);
    box->setGeometry(10, 10, 120, 24);
    auto* button = new TButton(&window);
    button->setText(QString::fromUtf8("見る"));
    button->setGeometry(140, 10, 75, 25);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const QColor highlight = button->palette().color(QPalette::Highlight);
    // The pixels of the button's left inner edge, where the frame runs, in the highlight colour.
    const auto framed = [&] {
      const QImage image = button->grab().toImage();
      int count = 0;
      for (int y = 6; y < image.height() - 6; ++y)
        count += image.pixelColor(3, y) == highlight ? 1 : 0;
      return count;
    };
    const int edge = button->height() - 12;

    box->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(box->hasFocus());
    QCOMPARE(framed(), 0);
    button->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(button->hasFocus());
    QCOMPARE(framed(), edge);
  }
};

QTEST_MAIN(ButtonFocusFrameTest)
#include "ButtonFocusFrameTest.moc"
