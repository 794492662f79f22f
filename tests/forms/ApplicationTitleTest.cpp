/*
 * Checks how a title is derived from a program's file name: the folder goes, the name is cut at
 * its first dot, the first character stays and the rest is lowered. The rows pass code page 932
 * bytes to ApplicationTitle, and a last test uses the path of the running executable.
 */
#include <QtTest>
#include <string>

#include "ApplicationTitle.h"
#include "CodePage.h"

// Titles are code page 932 bytes; the rows are written as UTF-16 and converted.
static QByteArray Ansi(const QString& text) {
  const std::string bytes = WideCharToMultiByte(CP_ACP, text.toStdU16String());
  return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

class ApplicationTitleTest : public QObject {
  Q_OBJECT
 private slots:
  void TitleRule_data() {
    QTest::addColumn<QByteArray>("moduleFileName");
    QTest::addColumn<QByteArray>("title");
    QTest::newRow("lower case name") << Ansi("/usr/bin/yomikaze") << Ansi("yomikaze");
    QTest::newRow("capitalised name") << Ansi("/usr/bin/Yomikaze") << Ansi("Yomikaze");
    QTest::newRow("upper case name") << Ansi("/opt/VIEWER") << Ansi("Viewer");
    QTest::newRow("upper case with extension") << Ansi("/opt/VIEWER.EXE") << Ansi("Viewer");
    QTest::newRow("cut before the first dot") << Ansi("/opt/my.viewer.exe") << Ansi("my");
    // The folder has to go before the cut, or the dot in "v1.2" would end the name.
    QTest::newRow("dot in a folder only") << Ansi("/opt/v1.2/ReadMe") << Ansi("Readme");
    QTest::newRow("no folder") << Ansi("Yomikaze") << Ansi("Yomikaze");
    QTest::newRow("name starts with a dot") << Ansi("/opt/.hidden") << Ansi("");
    QTest::newRow("first character keeps its case") << Ansi("/x/aBC") << Ansi("abc");
    QTest::newRow("digits and signs unchanged") << Ansi("/x/V2-X_Y") << Ansi("V2-x_y");
    QTest::newRow("full-width letters lowered")
        << Ansi(QString::fromUtf8("/x/ＶＩＥＷ")) << Ansi(QString::fromUtf8("Ｖｉｅｗ"));
    // The first character is two bytes long and keeps its case as a whole; lowering starts at the
    // third byte.
    QTest::newRow("double-byte first character counts as one")
        << Ansi(QString::fromUtf8("/x/ＡＢC")) << Ansi(QString::fromUtf8("Ａｂc"));
    QTest::newRow("Greek lowered")
        << Ansi(QString::fromUtf8("/x/ΑΒΓ")) << Ansi(QString::fromUtf8("Αβγ"));
    // The second byte of 表 is 0x5C, which must not be taken for a folder separator.
    QTest::newRow("kanji whose second byte is a backslash")
        << Ansi(QString::fromUtf8("/x/表ABC")) << Ansi(QString::fromUtf8("表abc"));
    QTest::newRow("half-width katakana unchanged")
        << Ansi(QString::fromUtf8("/x/ﾖﾐｶｾﾞ")) << Ansi(QString::fromUtf8("ﾖﾐｶｾﾞ"));
    // One capital and 254 lowered letters make up the 255 bytes.
    QTest::newRow("255 bytes at most")
        << QByteArray("/x/" + QByteArray(300, 'A')) << QByteArray("A" + QByteArray(254, 'a'));
    // The name is 254 + 2 = 256 bytes. A cut at 255 would split the last character, so it is
    // dropped whole and 254 bytes remain.
    QTest::newRow("a double-byte character is never cut")
        << QByteArray("/x/" + QByteArray(254, 'A') + Ansi(QString::fromUtf8("Ａ")))
        << QByteArray("A" + QByteArray(253, 'a'));
    // The lead byte has no second byte to pair with and must pass through unchanged.
    QTest::newRow("a stray lead byte at the end stays")
        << QByteArray("/x/AB\x82") << QByteArray("Ab\x82");
  }
  void TitleRule() {
    QFETCH(QByteArray, moduleFileName);
    QFETCH(QByteArray, title);
    const std::string result =
        ApplicationTitle(std::string_view(moduleFileName.data(), moduleFileName.size()));
    QCOMPARE(QByteArray(result.data(), static_cast<qsizetype>(result.size())), title);
  }

  // Both checks depend on the name of the test's executable, so renaming it means changing them
  // too.
  void ModuleFileNameIsThisExecutable() {
    const std::string name = ModuleFileName();
    QVERIFY(QString::fromStdString(name).endsWith(QStringLiteral("/ApplicationTitleTest")));
    QCOMPARE(QString::fromStdString(ApplicationTitle(name)),
             QStringLiteral("Applicationtitletest"));
  }
};

// No application object is created, so ModuleFileName has to work without one.
QTEST_APPLESS_MAIN(ApplicationTitleTest)
#include "ApplicationTitleTest.moc"
