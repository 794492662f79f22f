// What the reading tools learn from the program: each post's poster ID read from its date field,
// and the markers that the served document carries before each post.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSignalSpy>
#include <memory>
#include <string>

#include "CodePage.h"
#include "PosterId.h"
#include "TDocumentReply.h"

namespace {

// Checks two separate things without a browser: reading a poster ID out of a date field, and the
// marker elements a document reply weaves into the page. The ID half is a table of dates run
// through PosterIdOfDate. In the marker half, each test builds a TDocumentReply from bytes plus a
// list of marks, drains it with ReadAll, and compares the result with text rebuilt from the tag
// name found in the reply's opening comment.
struct TDateRow {
  const char* Name;
  std::u16string Date;
  // Empty when the date holds no ID that counts.
  QString Id;
};

class PosterId : public testing::TestWithParam<TDateRow> {};

TEST_P(PosterId, IsTheLastWordOfTheDateAfterId) {
  EXPECT_EQ(PosterIdOfDate(WideCharToMultiByte(CP_ACP, GetParam().Date)), GetParam().Id);
}

// An ID counts here at eight characters, not bytes: the Japanese row has eight double-byte
// characters, while AbCd123, with seven, gives none. It must also end the field, trailing blanks
// aside, and start it or follow a blank.
INSTANTIATE_TEST_SUITE_P(
    Dates, PosterId,
    testing::Values(TDateRow{"after_the_time", u"2006/08/07(月) 12:34:56 ID:AbCd1234", "AbCd1234"},
                    TDateRow{"with_symbols", u"2006/08/07 ID:Ab+/Cd.0", "Ab+/Cd.0"},
                    TDateRow{"blanks_after_it", u"2006/08/07 ID:AbCd1234  ", "AbCd1234"},
                    TDateRow{"ideographic_blank_before_it", u"2006/08/07\u3000ID:AbCd1234",
                             "AbCd1234"},
                    TDateRow{"the_whole_field", u"ID:AbCd1234", "AbCd1234"},
                    TDateRow{"double_byte_characters", u"2006/08/07 ID:日本語のＩＤです",
                             QString::fromUtf16(u"日本語のＩＤです")},
                    TDateRow{"seven_characters", u"2006/08/07 ID:AbCd123", ""},
                    TDateRow{"not_the_last_word", u"2006/08/07 ID:AbCd1234 BE:1", ""},
                    TDateRow{"glued_to_the_time", u"2006/08/07 12:34ID:AbCd1234", ""},
                    TDateRow{"no_id", u"2006/08/07 12:34:56", ""}, TDateRow{"empty", u"", ""}),
    [](const auto& row) { return std::string(row.param.Name); });

// Everything the reply gives, read `step` bytes at a time.
QByteArray ReadAll(TDocumentReply& reply, qint64 step) {
  QByteArray all;
  // An empty read ends the loop, whether the reply is finished or only holding the rest back, so
  // callers check atEnd() to tell which.
  for (QByteArray piece; !(piece = reply.read(step)).isEmpty();) all += piece;
  return all;
}

TServedDocument ThreadDocument() {
  const QByteArray input = "<html><body>1 : a<p>x</p><hr>2 : b<p>y</p><hr></body></html>";
  auto marks = std::make_shared<TPostMarks>();
  // Marks carry byte offsets into the input: <html><body> takes 12 bytes and post 1 another 17, so
  // post 2 starts at 29. Changing the input means recounting them.
  marks->push_back({12, 1, "Ab+/0123"});
  marks->push_back({29, 2, R"(x"&<y>zz)"});
  return {input, marks};
}

TEST(MarkedDocument, EachPostComesAfterAMarkerNamingItAndItsPoster) {
  // Reading a byte at a time cuts every marker apart; the output must not depend on the step.
  for (qint64 step : {1, 7, 1 << 20}) {
    SCOPED_TRACE(step);
    TDocumentReply reply(ThreadDocument(), false, nullptr);
    const QByteArray served = ReadAll(reply, step);
    const QRegularExpressionMatch tag =
        QRegularExpression("^<!--(y-[0-9a-f]{16})-->").match(QString::fromUtf8(served));
    ASSERT_TRUE(tag.hasMatch()) << served.toStdString();
    const QByteArray name = tag.captured(1).toUtf8();
    // Each marker after the first closes the block before it, and the last block stays open. In
    // the ID, quotes and ampersands are escaped, angle brackets are not.
    EXPECT_EQ(served, "<!--" + name + "--><style>" + name +
                          "{display:flow-root;overflow-x:visible;overflow-y:clip}" + name +
                          "[positions]{transform:translate(0)}</style><html><body><" + name +
                          " n=1 i=\"Ab+/0123\">1 : a<p>x</p><hr></" + name + "><" + name +
                          " n=2 i=\"x&quot;&amp;<y>zz\">2 : b<p>y</p><hr></body></html>");
    EXPECT_TRUE(reply.atEnd());
  }
}

TEST(MarkedDocument, TokenIsFreshForEveryServing) {
  TDocumentReply first(ThreadDocument(), false, nullptr), second(ThreadDocument(), false, nullptr);
  // 25 bytes are exactly the opening comment: 4 for <!--, 18 for the name, 3 for -->.
  EXPECT_NE(first.read(25), second.read(25));
}

TEST(MarkedDocument, MarkersPastTheFirstPieceWaitForTheRest) {
  QByteArray input(100'000, 'q');
  auto marks = std::make_shared<TPostMarks>();
  marks->push_back({10, 1, ""});
  marks->push_back({64 * 1024, 2, ""});
  marks->push_back({90'000, 3, ""});
  marks->push_back({100'000, 4, ""});
  // With true, the reply stops after the first 64 KiB of input until Release().
  TDocumentReply reply({input, marks}, true, nullptr);
  const QByteArray first = ReadAll(reply, 4096);
  EXPECT_EQ(first.count(" n="), 2) << "the marker at the first piece's end comes with it";
  EXPECT_EQ(first.count('q'), 64 * 1024);
  EXPECT_FALSE(reply.atEnd());
  reply.Release();
  const QByteArray rest = ReadAll(reply, 4096);
  // The marks at 90,000 and at 100,000, the very end of the input, where no bytes follow.
  EXPECT_EQ(rest.count(" n="), 2);
  EXPECT_EQ(rest.count('q'), 100'000 - 64 * 1024);
  // mid(4, 18) is the tag name after <!--. A post with an empty ID gets no i attribute.
  EXPECT_TRUE(rest.endsWith("</" + first.mid(4, 18) + "><" + first.mid(4, 18) + " n=4>"));
  EXPECT_TRUE(reply.atEnd());
}

}  // namespace
