// The file that keeps what the reader hides: read as a person may have written it, refused with
// a message naming the file (and the line) when it cannot be read, and replaced whole by a
// rename when the reader changes what is hidden.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "CodePage.h"
#include "Exception.h"
#include "HidingFile.h"

namespace {

// An Exception's message comes as bytes of the ANSI code page, so it is converted before it can be
// compared with the UTF-16 text the tests expect.
QString Utf16(const std::string& cp932) {
  const std::u16string text = MultiByteToWideChar(CP_ACP, cp932);
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// An ASSERT here leaves only this function: the test is marked failed, but its caller goes on. The
// file is closed on return, so the bytes are on disk before anything reads them.
void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

// Each test gets a folder of its own, removed together with the fixture. Path() only names a file
// in it: nothing exists there until the test makes it.
class HidingFileTest : public testing::Test {
 protected:
  QString Path() const { return folder_.filePath(QStringLiteral("hidden-posts.txt")); }
  // The message of reading the file, empty when it is read.
  QString FailureOfReading() {
    // Only Exception is turned into text. Anything else thrown goes on to the test framework,
    // which reports it as a failure of the test.
    try {
      ReadHidingFile(Path());
    } catch (const Exception& failure) {
      return Utf16(failure.Message());
    }
    return {};
  }

  QTemporaryDir folder_;
};

struct TReadRow {
  const char* Name;
  QByteArray Bytes;
  THidingRules Rules;
};

class HidingFileRead : public HidingFileTest, public testing::WithParamInterface<TReadRow> {};

TEST_P(HidingFileRead, GivesTheRulesItKeeps) {
  Write(Path(), GetParam().Bytes);
  EXPECT_EQ(ReadHidingFile(Path()), GetParam().Rules);
}

// Values keep the order of their lines, 太郎 before Taro. Of "name:  a name  \r\n" the outer blanks
// and the carriage return go while the inner blank stays, giving "a name". "#name:x" is a comment
// as a whole, so it gives no name.
INSTANTIATE_TEST_SUITE_P(
    Files, HidingFileRead,
    testing::Values(
        TReadRow{"empty", "", {}},
        TReadRow{"comments_and_blank_lines", "# hidden\n\n   \n#name:x\n", {}},
        TReadRow{"each_kind",
                 "name:太郎\nword:広告\nname:Taro\nword:ｗｗｗ\nchain:on\n",
                 {{QString::fromUtf8("太郎"), QStringLiteral("Taro")},
                  {QString::fromUtf8("広告"), QString::fromUtf8("ｗｗｗ")},
                  true}},
        TReadRow{"blanks_around_values_and_windows_line_ends",
                 "name:  a name  \r\nword:two words\r\nchain:off\r\n",
                 {{QStringLiteral("a name")}, {QStringLiteral("two words")}, false}},
        TReadRow{"the_last_chain_line_counts", "chain:on\nchain:off\n", {{}, {}, false}},
        TReadRow{"no_line_end_at_the_end", "word:end", {{}, {QStringLiteral("end")}, false}}),
    [](const testing::TestParamInfo<TReadRow>& row) { return std::string(row.param.Name); });

TEST_F(HidingFileTest, AMissingFileHidesNothing) {
  EXPECT_EQ(ReadHidingFile(Path()), THidingRules{});
  // Reading must not create the file it did not find.
  EXPECT_FALSE(QFileInfo::exists(Path()));
}

struct TRefusedRow {
  const char* Name;
  QByteArray Bytes;
  QString Why;
};

class HidingFileRefused : public HidingFileTest, public testing::WithParamInterface<TRefusedRow> {};

TEST_P(HidingFileRefused, IsNamedWithWhy) {
  Write(Path(), GetParam().Bytes);
  // The reason is appended after arg() has put in the path, so it stands in the message exactly as
  // the row gives it.
  EXPECT_EQ(
      FailureOfReading(),
      QString::fromUtf8("非表示の設定ファイル %1 を読めません: ").arg(Path()) + GetParam().Why);
}

// Comments and blank lines count in the line numbers: in "# x\n\nname:   \n" the refused line is
// the third. A value of blanks alone is no value. The last row is 65,537 bytes, one above the
// limit, and all "#": it would read as a single comment, so its size alone gets it refused.
INSTANTIATE_TEST_SUITE_P(
    Files, HidingFileRefused,
    testing::Values(
        TRefusedRow{"line_of_no_known_kind", "name:a\nhide:b\n",
                    QString::fromUtf8(
                        "2 行目は name:、word:、chain:on、chain:off、# のどれでもありません")},
        TRefusedRow{"name_without_text", "# x\n\nname:   \n",
                    QString::fromUtf8(
                        "3 行目は name:、word:、chain:on、chain:off、# のどれでもありません")},
        TRefusedRow{"chain_neither_on_nor_off", "chain:yes\n",
                    QString::fromUtf8(
                        "1 行目は name:、word:、chain:on、chain:off、# のどれでもありません")},
        TRefusedRow{"not_utf8", "name:\x96\xbc\x96\xb3\x82\xb5\n",
                    QString::fromUtf8("UTF-8 ではありません")},
        TRefusedRow{"above_64_kib", QByteArray(64 * 1024 + 1, '#'),
                    QString::fromUtf8("64 KiB を超えています")}),
    [](const testing::TestParamInfo<TRefusedRow>& row) { return std::string(row.param.Name); });

TEST_F(HidingFileTest, AFolderInItsPlaceIsRefused) {
  ASSERT_TRUE(QDir().mkpath(Path()));
  EXPECT_EQ(FailureOfReading(),
            QString::fromUtf8("非表示の設定ファイル %1 を読めません: 通常のファイルではありません")
                .arg(Path()));
}

TEST_F(HidingFileTest, ALinkLeadingNowhereIsRefused) {
  // The target is never made, so a plain test for existence would say there is no file, and a
  // missing file hides nothing. The link has to be told apart from that case.
  ASSERT_TRUE(QFile::link(folder_.filePath(QStringLiteral("gone")), Path()));
  EXPECT_EQ(FailureOfReading(),
            QString::fromUtf8("非表示の設定ファイル %1 を読めません: 通常のファイルではありません")
                .arg(Path()));
}

TEST_F(HidingFileTest, ANamedPipeIsRefusedWithoutWaitingForAWriter) {
  // Opening a pipe for reading normally blocks until someone opens it for writing. Nobody does
  // here, so such an open would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(Path().toLocal8Bit().constData(), 0600), 0);
  EXPECT_EQ(FailureOfReading(),
            QString::fromUtf8("非表示の設定ファイル %1 を読めません: 通常のファイルではありません")
                .arg(Path()));
}

TEST_F(HidingFileTest, AWriteIsReadBackAsWritten) {
  // A line break kept inside a name would leave "lines" as a line of its own, which is of no known
  // kind and would make the whole file unreadable. It is written as a blank instead, so
  // "two\nlines" comes back as "two lines" and the names are compared on their own.
  const THidingRules rules{{QString::fromUtf8("名無し"), QStringLiteral("two\nlines")},
                           {QString::fromUtf8("ｗｏｒｄ")},
                           true};
  WriteHidingFile(Path(), rules);
  const THidingRules read = ReadHidingFile(Path());
  EXPECT_EQ(read.Names, (QStringList{QString::fromUtf8("名無し"), QStringLiteral("two lines")}));
  EXPECT_EQ(read.Words, rules.Words);
  EXPECT_TRUE(read.Chain);
}

TEST_F(HidingFileTest, AWriteMakesTheFolders) {
  const QString path = folder_.filePath(QStringLiteral("config/yomikaze/hidden-posts.txt"));
  WriteHidingFile(path, {{}, {QStringLiteral("w")}, false});
  EXPECT_EQ(ReadHidingFile(path).Words, QStringList{QStringLiteral("w")});
}

TEST_F(HidingFileTest, AWriteReplacesTheFileByARename) {
  Write(Path(), "name:old\n");
  // A second name of the old file keeps the old text: the new file took the name, whole.
  const QString earlier = folder_.filePath(QStringLiteral("earlier"));
  // Both names now stand for one file, so text written into it in place would show up under
  // `earlier` as well.
  ASSERT_EQ(::link(Path().toLocal8Bit().constData(), earlier.toLocal8Bit().constData()), 0);
  WriteHidingFile(Path(), {{QStringLiteral("new")}, {}, false});
  EXPECT_EQ(ReadHidingFile(Path()).Names, QStringList{QStringLiteral("new")});
  QFile old(earlier);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), QByteArray("name:old\n"));
  // The listing is sorted by name. A working file left behind under an ordinary name would be a
  // third entry.
  EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files),
            (QStringList{QStringLiteral("earlier"), QStringLiteral("hidden-posts.txt")}));
}

TEST_F(HidingFileTest, AWriteWhereNoFolderCanBeMadeIsRefused) {
  // A plain file stands where the folder would have to be, so making the folder fails whatever
  // rights the user running the test has.
  Write(folder_.filePath(QStringLiteral("file")), "");
  const QString path = folder_.filePath(QStringLiteral("file/hidden-posts.txt"));
  try {
    WriteHidingFile(path, {});
    ADD_FAILURE() << "written";
  } catch (const Exception& failure) {
    EXPECT_EQ(
        Utf16(failure.Message()),
        QString::fromUtf8("非表示の設定を %1 に保存できません: フォルダを作れません").arg(path));
  }
}

}  // namespace
