// The window and the hiding file at start: a missing or empty file hides nothing, a kept one
// hides what it says, and one that cannot be read is named in the status bar and never written
// while the reader hides posts in memory.

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QStatusBar>
#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "OpenForm1.h"
#include "THiding.h"
#include "Unit1.h"
#include "WindowTestMain.h"

namespace {

// What stands at the hiding file's path before the window starts. Folder and NamedPipe both exist
// there without being regular files.
enum class TFileKind { Missing, Text, Folder, NamedPipe };

}  // namespace

// QTest carries the column in a QVariant, which needs this declaration; it must be at global scope
// and ahead of the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(TFileKind)

class HidingStartTest : public QObject {
  Q_OBJECT
 private slots:
  void init() {
    folder_.emplace();
    QVERIFY(folder_->isValid());
    // Set before any form exists, so that the window made later in the row looks for its settings
    // in this row's own folder.
    qputenv("XDG_CONFIG_HOME", folder_->path().toLocal8Bit());
    QVERIFY(QDir().mkpath(folder_->filePath(QStringLiteral("yomikaze"))));
  }
  void cleanup() {
    // The window goes first, while its settings folder still exists.
    form_.reset();
    folder_.reset();
  }

  void ReadsTheFileAtStart_data() {
    QTest::addColumn<TFileKind>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("chain");
    QTest::addColumn<QString>("status");
    // %1 survives the concatenations below and is filled in by the test, since the path differs
    // from row to row.
    const QString cannotRead = QString::fromUtf8("非表示の設定ファイル %1 を読めません: ");
    QTest::newRow("missing") << TFileKind::Missing << QByteArray() << QStringList() << false
                             << QString();
    QTest::newRow("empty") << TFileKind::Text << QByteArray() << QStringList() << false
                           << QString();
    QTest::newRow("kept") << TFileKind::Text << QByteArray("# mine\nname:a\nword:b\nchain:on\n")
                          << QStringList{QStringLiteral("a")} << true << QString();
    // One bad line rejects the whole file: the valid name:a before it is not kept either.
    QTest::newRow("corrupt_line")
        << TFileKind::Text << QByteArray("name:a\nhide everything\n") << QStringList() << false
        << cannotRead + QString::fromUtf8(
                            "2 行目は name:、word:、chain:on、chain:off、# のどれでもありません");
    // 0x82 is a UTF-8 continuation byte, so it cannot start a character after the colon.
    QTest::newRow("not_utf8") << TFileKind::Text << QByteArray("name:\x82\xa0\n") << QStringList()
                              << false << cannotRead + QString::fromUtf8("UTF-8 ではありません");
    QTest::newRow("a_folder") << TFileKind::Folder << QByteArray() << QStringList() << false
                              << cannotRead + QString::fromUtf8("通常のファイルではありません");
    // Opening a pipe for reading normally blocks until a writer comes, so this row also shows that
    // the start does not hang.
    QTest::newRow("a_named_pipe") << TFileKind::NamedPipe << QByteArray() << QStringList() << false
                                  << cannotRead + QString::fromUtf8("通常のファイルではありません");
  }
  void ReadsTheFileAtStart() {
    QFETCH(TFileKind, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, names);
    QFETCH(bool, chain);
    QFETCH(QString, status);
    const QString path = folder_->filePath(QStringLiteral("yomikaze/hidden-posts.txt"));
    if (kind == TFileKind::Text) Write(path, bytes);
    if (kind == TFileKind::Folder) QVERIFY(QDir().mkpath(path));
    if (kind == TFileKind::NamedPipe) QCOMPARE(::mkfifo(path.toLocal8Bit().constData(), 0600), 0);
    form_.emplace();
    THiding& hiding = Form1->WebBrowser1->Hiding();
    QCOMPARE(hiding.Kept().Names, names);
    QCOMPARE(hiding.Kept().Chain, chain);
    // An empty status has no %1, and arg() would warn about it.
    QCOMPARE(Form1->StatusBar1->currentMessage(), status.isEmpty() ? status : status.arg(path));

    // Hiding a name: written when the file could be read, else kept in memory and the file left.
    hiding.HideName(QStringLiteral("x"));
    QVERIFY(hiding.Kept().Names.contains(QStringLiteral("x")));
    if (status.isEmpty()) {
      // Read gives no bytes for an absent file, so the "missing" row passes only if hiding created
      // it.
      QVERIFY(Read(path).contains("name:x\n"));
    } else if (kind == TFileKind::Text) {
      // Text rows only: a folder has no bytes to compare, and reading the pipe could block.
      QCOMPARE(Read(path), bytes);
    }
    // QDir::System makes the listing include the pipe. The single name shows that saving left no
    // other visible entry beside the file.
    QCOMPARE(QDir(folder_->filePath(QStringLiteral("yomikaze")))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
             QStringList{QStringLiteral("hidden-posts.txt")});
  }

 private:
  static void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
  }
  static QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // Optional, so that init and the test can build a fresh folder and window for each data row.
  std::optional<QTemporaryDir> folder_;
  std::optional<TOpenForm1> form_;
};

YOMIKAZE_WINDOW_TEST_MAIN(HidingStartTest)
#include "HidingStartTest.moc"
