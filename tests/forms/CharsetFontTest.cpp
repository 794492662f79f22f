/*
 * Checks how a font family and a character set name become the face the toolkit draws with.
 * CharsetFontFamily is asked directly, with a table of exact answers and with a face that does not
 * exist, while SubstituteCharsetFont is judged by what Qt resolves afterwards. The expected names
 * need the IPA Gothics and DejaVu Sans installed.
 */
#include <QFontDatabase>
#include <QtTest>

#include "CharsetFont.h"

class CharsetFontTest : public QObject {
  Q_OBJECT
 private slots:
  void ResolvesToAnInstalledFace_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("charset");
    QTest::addColumn<QString>("resolved");
    QTest::newRow("proportional Gothic: its proportional substitute")
        << QString::fromUtf8("ＭＳ Ｐゴシック") << "SHIFTJIS_CHARSET"
        << "IPAPGothic";
    QTest::newRow("fixed-width Gothic: its fixed-width substitute")
        << QString::fromUtf8("ＭＳ ゴシック") << "SHIFTJIS_CHARSET"
        << "IPAGothic";
    QTest::newRow("an installed face stays") << "DejaVu Sans"
                                             << "SHIFTJIS_CHARSET"
                                             << "DejaVu Sans";
    // The same face as in the first row, so the character set alone decides: the name comes back
    // unchanged.
    QTest::newRow("no language for the character set: unchanged")
        << QString::fromUtf8("ＭＳ Ｐゴシック") << "ANSI_CHARSET"
        << QString::fromUtf8("ＭＳ Ｐゴシック");
  }
  void ResolvesToAnInstalledFace() {
    QFETCH(QString, family);
    QFETCH(QString, charset);
    QFETCH(QString, resolved);
    QCOMPARE(CharsetFontFamily(family, charset.toStdString()), resolved);
  }

  void UnknownFaceFallsBackToTheLanguagesMatch() {
    const QString resolved = CharsetFontFamily(QStringLiteral("No Such Face"), "SHIFTJIS_CHARSET");
    QVERIFY2(QFontDatabase::hasFamily(resolved), qPrintable(resolved));
    QVERIFY2(QFontDatabase::writingSystems(resolved).contains(QFontDatabase::Japanese),
             qPrintable(resolved));
  }

  // QFontInfo reports the face Qt matched, not the name asked for, so the substitution has to come
  // before the lookup.
  void TheToolkitDrawsTheSubstitute() {
    SubstituteCharsetFont(QString::fromUtf8("ＭＳ Ｐゴシック"), "SHIFTJIS_CHARSET");
    QCOMPARE(QFontInfo(QFont(QString::fromUtf8("ＭＳ Ｐゴシック"))).family(),
             QStringLiteral("IPAPGothic"));
  }
};

QTEST_MAIN(CharsetFontTest)
#include "CharsetFontTest.moc"
