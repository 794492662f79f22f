// Run with a font configuration that holds the Noto CJK faces and DejaVu only: a machine
// without the free Gothics that stand in for the window font.

#include <QFontDatabase>
#include <QtTest>

#include "CharsetFont.h"
#include "TestForm.h"

class MissingSubstituteTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QVERIFY(!QFontDatabase::hasFamily(QStringLiteral("IPAPGothic"))); }

  void FallsBackToFontconfigsJapaneseFace() {
    QCOMPARE(CharsetFontFamily(QString::fromUtf8("ＭＳ Ｐゴシック"), "SHIFTJIS_CHARSET"),
             QStringLiteral("Noto Sans CJK JP"));
  }

  // This face's text is 17 pixels high at 12: the form grows by 17/12 at start.
  void FormScalesByTheFallbacksTextHeight() {
    TTestForm form(MainWindowShape(12));
    QCOMPARE(QFontInfo(form.font()).family(), QStringLiteral("Noto Sans CJK JP"));
    QCOMPARE(WindowTextHeight(), 17);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.Control("Bar")->geometry(), QRect(0, 0, form.width(), 58));
    QCOMPARE(form.Control("Button")->geometry(), QRect(397, 11, 106, 35));
    QCOMPARE(form.Control("Label")->pos(), QPoint(125, 11));
    QCOMPARE(form.Control("Box")->geometry(), QRect(215, 11, 171, 25));
    QCOMPARE(form.Control("Status")->height(), 19);
    QCOMPARE(form.Control("View")->geometry(), QRect(0, 58, form.width(), form.height() - 58 - 19));
  }
};

QTEST_MAIN(MissingSubstituteTest)
#include "MissingSubstituteTest.moc"
