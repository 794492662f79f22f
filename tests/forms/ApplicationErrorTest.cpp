/*
 * Checks the text built for an exception: a line with its class, module and address, then the
 * message and a line break. The rows differ only in the message, to show when a full stop is
 * added.
 */
#include <QtTest>
#include <string>

#include "ApplicationError.h"
#include "CodePage.h"

class ApplicationErrorTest : public QObject {
  Q_OBJECT
 private slots:
  void Text_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QByteArray>("text");
    const QByteArray head = "Exception EOleSysError in module yomikaze at 00000000004A2F10.\r\n";
    QTest::newRow("letter gets a dot") << QByteArray("No engine") << head + "No engine.\r\n";
    QTest::newRow("dot kept") << QByteArray("No engine.") << head + "No engine.\r\n";
    // An empty message gets no full stop, but its line break stays.
    QTest::newRow("empty stays empty") << QByteArray() << head + "\r\n";
    // Here only a final "." byte is spared: a bracket or a blank still gets one.
    QTest::newRow("bracket gets a dot") << QByteArray("(x)") << head + "(x).\r\n";
    QTest::newRow("blank gets a dot") << QByteArray("x ") << head + "x .\r\n";
    // Converted because the message is code page bytes, not UTF-8.
    const std::string kanji = WideCharToMultiByte(CP_ACP, u"失敗");
    QTest::newRow("double-byte gets a dot")
        << QByteArray::fromStdString(kanji) << head + QByteArray::fromStdString(kanji) + ".\r\n";
  }
  void Text() {
    QFETCH(QByteArray, message);
    QFETCH(QByteArray, text);
    // The address is padded to sixteen hexadecimal digits, so 0x4A2F10 appears as
    // 00000000004A2F10.
    const std::string result =
        ApplicationErrorText("EOleSysError", "yomikaze", 0x4A2F10, message.toStdString());
    QCOMPARE(QByteArray::fromStdString(result), text);
  }
};

QTEST_APPLESS_MAIN(ApplicationErrorTest)
#include "ApplicationErrorTest.moc"
