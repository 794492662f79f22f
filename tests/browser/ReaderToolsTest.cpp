// The tools readers use most, on the real engine, as the reader sees them: how many later posts
// refer to each post, poster IDs counted and marked, popups from popups, the way back after
// following references, plain addresses as links. The page's own text stays as written.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PageProbe.h"
#include "RealView.h"
#include "ReferenceProbe.h"

namespace {

std::string Post(std::string_view date, std::string_view body) {
  return "name<>sage<>" + std::string(date) + "<>" + std::string(body) + "\n";
}
// Post `number`'s body, findable by its id "pN".
std::string Body(int number, std::string_view more = {}) {
  return "<span id=\"p" + std::to_string(number) + "\">" + Cp932(u"本文 ") +
         std::to_string(number) + "</span>" + std::string(more);
}
std::string Reference(int number, std::string_view id = {}) {
  return " <a" + (id.empty() ? std::string() : " id=\"" + std::string(id) + "\"") +
         " href=\"#\">&gt;&gt;" + std::to_string(number) + "</a>";
}

class ReaderTools : public ActiveRealView {
 protected:
  void ViewPosts(const std::vector<std::string>& posts) {
    std::string file;
    for (const std::string& post : posts) file += post;
    http_.Body = file;
    View(http_);
  }

  // Where post `number`'s body starts, from the top of the view.
  double PostTop(int number) {
    return Evaluate(QStringLiteral("document.getElementById('p%1').getBoundingClientRect().top")
                        .arg(number))
        .toDouble();
  }
  double PostTopInDocument(int number) {
    return PostTop(number) + Evaluate(QStringLiteral("scrollY")).toDouble();
  }
  // Where post `number`'s first line (its number, name, mail and date) is, from the top of the
  // view: the name's top.
  double HeaderTop(int number) {
    return Evaluate(QStringLiteral("(() => { let n = document.getElementById('p%1')"
                                   "  .parentElement; while (n && n.localName !== 'font')"
                                   "  n = n.previousSibling; return n.getBoundingClientRect()"
                                   "  .top; })()")
                        .arg(number))
        .toDouble();
  }
  // Whether post `number`'s first line is at the top of the view within 30 s.
  bool AtTop(int number) {
    return QTest::qWaitFor([&] { return qAbs(HeaderTop(number) - 4) < 8; }, 30000);
  }
  double LineHeight() {
    return Evaluate(QStringLiteral("document.getElementById('p1').getBoundingClientRect().height"))
        .toDouble();
  }

  // The label drawn as `text`, once the tools have drawn it.
  QRect Label(const QString& text, int index = 0) {
    QRect label;
    const bool drawn = QTest::qWaitFor(
        [&] { return (label = DrawnLabel(*Page(), text, index)).isValid(); }, 30000);
    return drawn ? label : QRect();
  }

  // Where an element of the first popup on show is, in the view's pixels; empty if none.
  QRect InPopup(const QString& selector, int popup = 0) {
    const QVariantList r =
        Evaluate(QStringLiteral("(() => { const p = [...document.documentElement.children]"
                                "  .filter(e => e.shadowRoot && e.shadowRoot.querySelector("
                                "    '.posts'))[%2];"
                                "const e = p && p.shadowRoot.querySelector('%1');"
                                "if (!e) return []; const r = e.getBoundingClientRect();"
                                "return [r.left, r.top, r.width, r.height]; })()")
                     .arg(selector)
                     .arg(popup))
            .toList();
    if (r.size() != 4) return {};
    return QRect(qRound(r[0].toDouble()), qRound(r[1].toDouble()), qRound(r[2].toDouble()),
                 qRound(r[3].toDouble()));
  }

  // A selector of the elements the tools made of references written without a link, within
  // `within`: their name is made from the posts' blocks', told by the page's first comment.
  QString MadeReferences(const QString& within) {
    return (within.isEmpty() ? QString() : within + QLatin1Char(' ')) +
           Evaluate(QStringLiteral("document.firstChild.data")).toString() + QStringLiteral("-r");
  }

  TLocalHttpClient http_;
};

TEST_F(ReaderTools, ReplyCountsStandBesideTheNumbersAndLeadToTheReplies) {
  // Post 1 is answered by posts 3, 5 (twice) and 7 (a range); post 2 by 5 and 7; references to
  // later posts and to the post itself are no replies.
  ViewPosts({Post("2006/08/07", Body(1)), Post("2006/08/07", Body(2, Reference(4))),
             Post("2006/08/07", Body(3, Reference(1))), Post("2006/08/07", Body(4, Reference(4))),
             Post("2006/08/07", Body(5, Reference(1) + Reference(1) + Reference(2))),
             Post("2006/08/07", Body(6)),
             Post("2006/08/07", Body(7, " <a href=\"#\">&gt;&gt;1-2</a>"))});
  ASSERT_TRUE(QTest::qWaitFor([&] { return DrawnLabels(*Page()).size() == 2; }, 30000))
      << DrawnLabels(*Page()).join(' ').toStdString();
  EXPECT_EQ(DrawnLabels(*Page()), (QStringList{QStringLiteral("(3)"), QStringLiteral("(2)")}));
  // Drawn beside post 1's number, not taken into the page's text.
  const QRect count = Label(QStringLiteral("(3)"));
  EXPECT_LT(qAbs(count.center().y() - HeaderTop(1) - LineHeight() / 2), LineHeight());
  const QString text = PlainText();
  EXPECT_TRUE(QRegularExpression(Text(u"^1 : name\\[sage\\] 2006/08/07\\n+本文 1\\n"))
                  .match(text)
                  .hasMatch())
      << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("(3)")));

  // Over the number itself as over the count: the replies, and only they.
  QTest::mouseMove(PageWidget(), {count.left() - 3, count.center().y()});
  QString popup;
  EXPECT_TRUE(QTest::qWaitFor([&] { return !(popup = PopupText(*Page())).isEmpty(); }, 30000));
  for (int reply : {3, 5, 7}) EXPECT_TRUE(popup.contains(Text(u"本文 ") + QString::number(reply)));
  for (int other : {1, 2, 4, 6})
    EXPECT_FALSE(popup.contains(Text(u"本文 ") + QString::number(other))) << popup.toStdString();
  // A click goes to the first reply.
  QTest::mouseClick(PageWidget(), Qt::LeftButton, {}, count.center());
  EXPECT_TRUE(QTest::qWaitFor([&] { return PopupText(*Page()).isEmpty(); }, 30000));
  EXPECT_TRUE(AtTop(3)) << HeaderTop(3);
}

TEST_F(ReaderTools, PosterIdsAreCountedShownAndMarked) {
  const std::vector<std::string> dates{
      "2006/08/07 12:00:00 ID:abcdEFGH", "2006/08/07 12:00:01 ID:zz+/zz9O",
      "2006/08/07 12:00:02 ID:abcdEFGH", "2006/08/07 12:00:03 ID:abc",
      "2006/08/07 12:00:04 ID:abcdEFGH", "2006/08/07 12:00:05"};
  std::vector<std::string> posts;
  for (std::size_t i = 0; i < dates.size(); ++i)
    posts.push_back(Post(dates[i], Body(static_cast<int>(i) + 1)));
  ViewPosts(posts);
  ASSERT_TRUE(QTest::qWaitFor([&] { return DrawnLabels(*Page()).size() == 4; }, 30000))
      << DrawnLabels(*Page()).join(' ').toStdString();
  EXPECT_EQ(DrawnLabels(*Page()), (QStringList{QStringLiteral("(1/3)"), QStringLiteral("(1/1)"),
                                               QStringLiteral("(2/3)"), QStringLiteral("(3/3)")}));
  EXPECT_TRUE(PlainText().contains(QStringLiteral("12:00:02 ID:abcdEFGH\n")));

  // Hovering shows the other posts of the ID.
  const QRect second = Label(QStringLiteral("(2/3)"));
  QTest::mouseMove(PageWidget(), second.center());
  QString popup;
  EXPECT_TRUE(QTest::qWaitFor([&] { return !(popup = PopupText(*Page())).isEmpty(); }, 30000));
  for (int post : {1, 5}) EXPECT_TRUE(popup.contains(Text(u"本文 ") + QString::number(post)));
  for (int post : {2, 3, 4, 6})
    EXPECT_FALSE(popup.contains(Text(u"本文 ") + QString::number(post))) << popup.toStdString();

  // A click marks all three, each mark over its post; a second click takes the marks away.
  QTest::mouseClick(PageWidget(), Qt::LeftButton, {}, second.center());
  QList<std::pair<double, double>> marks;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (marks = LastingMarks(*Page())).size() == 3; }, 30000));
  const int marked[] = {1, 3, 5};
  for (int i = 0; i < 3; ++i) {
    const double body = PostTopInDocument(marked[i]);
    EXPECT_LT(marks[i].first, body) << marked[i];
    EXPECT_GT(marks[i].second, body) << marked[i];
    EXPECT_LT(marks[i].second, PostTopInDocument(marked[i] + 1)) << marked[i];
  }
  QTest::mouseClick(PageWidget(), Qt::LeftButton, {}, Label(QStringLiteral("(2/3)")).center());
  EXPECT_TRUE(QTest::qWaitFor([&] { return LastingMarks(*Page()).isEmpty(); }, 30000));
}

TEST_F(ReaderTools, PopupsOpenFromPopupsAndCloseTogether) {
  // Post 3 refers to post 2, which refers to post 1: the popups open downwards, in the view.
  std::vector<std::string> posts{Post("2006/08/07", Body(1)),
                                 Post("2006/08/07", Body(2, Reference(1)))};
  for (int i = 3; i <= 8; ++i)
    posts.push_back(Post("2006/08/07", Body(i, i == 3 ? Reference(2, "ref") : "")));
  ViewPosts(posts);
  QTest::mouseMove(PageWidget(), ElementGeometry(*Page(), QStringLiteral("#ref")).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return PopupTexts(*Page()).size() == 1; }, 30000));
  EXPECT_TRUE(PopupTexts(*Page())[0].contains(Text(u"本文 2")));
  // Into the popup, onto its own reference to post 1.
  const QRect inner = InPopup(QStringLiteral("a"));
  ASSERT_TRUE(inner.isValid());
  QTest::mouseMove(PageWidget(), inner.center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return PopupTexts(*Page()).size() == 2; }, 30000));
  EXPECT_TRUE(PopupTexts(*Page())[1].contains(Text(u"本文 1")));
  EXPECT_TRUE(PopupTexts(*Page())[0].contains(Text(u"本文 2")));
  // Back onto the first popup's text: the second closes, the first stays.
  QTest::mouseMove(PageWidget(), InPopup(QStringLiteral("span")).center());
  EXPECT_TRUE(QTest::qWaitFor([&] { return PopupTexts(*Page()).size() == 1; }, 30000));
  // Away from them all: all close.
  QTest::mouseMove(PageWidget(), ElementGeometry(*Page(), QStringLiteral("#p5")).center());
  EXPECT_TRUE(QTest::qWaitFor([&] { return PopupTexts(*Page()).isEmpty(); }, 30000));

  // A click on a reference in a popup goes to its post.
  QTest::mouseMove(PageWidget(), ElementGeometry(*Page(), QStringLiteral("#ref")).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return InPopup(QStringLiteral("a")).isValid(); }, 30000));
  QTest::mouseClick(PageWidget(), Qt::LeftButton, {}, InPopup(QStringLiteral("a")).center());
  EXPECT_TRUE(QTest::qWaitFor([&] { return PopupTexts(*Page()).isEmpty(); }, 30000));
  EXPECT_TRUE(AtTop(1)) << HeaderTop(1);
}

TEST_F(ReaderTools, PopupTextIsTheReadersToSelectAndCopy) {
  std::vector<std::string> posts{Post("2006/08/07", Body(1, " <b id=\"word\">selectable</b>"))};
  for (int i = 2; i <= 8; ++i)
    posts.push_back(Post("2006/08/07", Body(i, i == 5 ? Reference(1, "ref") : "")));
  ViewPosts(posts);
  QTest::mouseMove(PageWidget(), ElementGeometry(*Page(), QStringLiteral("#ref")).center());
  QRect word;
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return (word = InPopup(QStringLiteral("#word"))).isValid(); }, 30000));
  // Dragged over, a word of the popup is selected.
  QTest::mouseMove(PageWidget(), word.center());
  QTest::mousePress(PageWidget(), Qt::LeftButton, {}, QPoint(word.left() + 1, word.center().y()));
  QTest::mouseMove(PageWidget(), word.center());
  QTest::mouseMove(PageWidget(), QPoint(word.right() + 2, word.center().y()));
  QTest::mouseRelease(PageWidget(), Qt::LeftButton, {},
                      QPoint(word.right() + 2, word.center().y()));
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return Page()->selectedText() == QStringLiteral("selectable"); }, 30000))
      << Page()->selectedText().toStdString();
  // The context menu's copy takes it, the popup open meanwhile.
  QGuiApplication::clipboard()->clear();
  QTest::mouseClick(PageWidget(), Qt::RightButton, {}, word.center());
  QMenu* menu = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, 30000));
  ASSERT_EQ(menu->actions()[0]->text(), Text(u"コピー"));
  QTest::qWait(600);  // longer than popups wait for the pointer to come back
  EXPECT_FALSE(PopupTexts(*Page()).isEmpty());
  menu->actions()[0]->trigger();
  menu->close();
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return QGuiApplication::clipboard()->text() == QStringLiteral("selectable"); }, 30000))
      << QGuiApplication::clipboard()->text().toStdString();
}

TEST_F(ReaderTools, WayBackReturnsWhereTheReaderWasStepByStep) {
  // 380 refers to 300, 300 to 200, 200 to 50.
  std::vector<std::string> posts;
  for (int i = 1; i <= 400; ++i) {
    const int target = i == 380 ? 300 : i == 300 ? 200 : i == 200 ? 50 : 0;
    posts.push_back(
        Post("2006/08/07", Body(i, target ? Reference(target, "ref" + std::to_string(i)) : "")));
  }
  ViewPosts(posts);
  // The reader reads post 380 a little below the top of the view.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        Evaluate(
            QStringLiteral("window.scrollBy(0, document.getElementById('p380')"
                           ".getBoundingClientRect().top - 100)"));
        return qAbs(PostTop(380) - 100) < 1;
      },
      30000));
  std::vector<double> wasAt;
  for (int from : {380, 300, 200}) {
    wasAt.push_back(PostTop(from));
    const QRect link = ElementGeometry(*Page(), QStringLiteral("#ref%1").arg(from));
    ASSERT_TRUE(PageWidget()->rect().contains(link.center())) << from;
    QTest::mouseClick(PageWidget(), Qt::LeftButton, {}, link.center());
    const int to = from == 380 ? 300 : from == 300 ? 200 : 50;
    ASSERT_TRUE(AtTop(to)) << to << " " << HeaderTop(to);
  }
  // Each way back, one step at a time: the same post where it was.
  struct TStep {
    int Post;
    std::function<void()> Press;
  };
  const std::vector<TStep> steps{
      {200, [&] { QTest::keyClick(PageWidget(), Qt::Key_Left, Qt::AltModifier); }},
      {300, [&] { QTest::keyClick(PageWidget(), Qt::Key_Backspace); }},
      {380,
       [&] {
         QTest::mouseClick(PageWidget(), Qt::BackButton, {}, {5, 5});
       }},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Post);
    step.Press();
    const double expected = wasAt[wasAt.size() - 1 - (&step - steps.data())];
    EXPECT_TRUE(QTest::qWaitFor([&] { return qAbs(PostTop(step.Post) - expected) < 2; }, 30000))
        << PostTop(step.Post) << " " << expected;
  }
}

TEST_F(ReaderTools, APopupTallerThanTheViewLeavesItsLinkFree) {
  // Post 1 is far taller than the view; the reference to it stands in the middle of the view.
  std::vector<std::string> posts{Post("2006/08/07", Body(1, Repeated("<br>line", 80)))};
  for (int i = 2; i <= 30; ++i)
    posts.push_back(Post("2006/08/07", Body(i, i == 20 ? Reference(1, "ref") : "")));
  ViewPosts(posts);
  QRect link;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        Evaluate(
            QStringLiteral("document.getElementById('ref').scrollIntoView({block: 'center'})"));
        const QRect previous =
            std::exchange(link, ElementGeometry(*Page(), QStringLiteral("#ref")));
        return link.isValid() && link == previous;
      },
      30000));
  QTest::mouseMove(PageWidget(), link.center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return InPopup(QStringLiteral("span")).isValid(); }, 30000));
  const QVariantList box = PopupBox(*Page());
  ASSERT_EQ(box.size(), 3);
  EXPECT_GE(box[0].toDouble(), 0);
  EXPECT_LE(box[1].toDouble(), PageWidget()->height());
  EXPECT_TRUE(box[1].toDouble() <= link.top() || box[0].toDouble() >= link.bottom())
      << box[0].toDouble() << "-" << box[1].toDouble() << " over " << link.top();
  // A click on the link still goes to the post.
  QTest::mouseClick(PageWidget(), Qt::LeftButton, {}, link.center());
  EXPECT_TRUE(AtTop(1)) << HeaderTop(1);
}

struct TPlainAddress {
  const char* Name;
  const char* Written;    // in a post's body, as code page 932 mark-up
  const char* Opened;     // on the desktop
  const char16_t* Shown;  // in the page's text
};

class PlainAddress : public ReaderTools, public ::testing::WithParamInterface<TPlainAddress> {};

TEST_P(PlainAddress, IsALinkThatOpensOnTheDesktop) {
  ViewPosts(
      {Post("2006/08/07", "<span id=\"text\">" + std::string(GetParam().Written) + "</span>")});
  QRect link;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return (link = ElementGeometry(*Page(), QStringLiteral("#text a"))).isValid(); },
      30000));
  const QString before = PlainText();
  TUrlHandlerDouble desktop;
  QTest::mouseClick(PageWidget(), Qt::LeftButton, {}, link.center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !desktop.Opened.empty(); }, 30000));
  EXPECT_EQ(desktop.Opened, QStringList{QString::fromLatin1(GetParam().Opened)});
  // As written, in the page's text.
  EXPECT_EQ(PlainText(), before);
  EXPECT_TRUE(before.contains(Text(GetParam().Shown))) << before.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Written, PlainAddress,
    ::testing::Values(TPlainAddress{"http", "http://127.0.0.1:9/a?b=c&amp;d=e",
                                    "http://127.0.0.1:9/a?b=c&d=e",
                                    u"http://127.0.0.1:9/a?b=c&d=e"},
                      TPlainAddress{"https", "https://example.com/x", "https://example.com/x",
                                    u"https://example.com/x"},
                      TPlainAddress{"without_h", "ttp://example.com/y", "http://example.com/y",
                                    u"ttp://example.com/y"},
                      TPlainAddress{"without_ht", "tp://example.com/z", "http://example.com/z",
                                    u"tp://example.com/z"},
                      TPlainAddress{"https_without_h", "ttps://example.com/s",
                                    "https://example.com/s", u"ttps://example.com/s"},
                      TPlainAddress{"among_japanese_text",
                                    "\x8c\xa9\x82\xc4ttp://example.com/j\x81\x42",
                                    "http://example.com/j", u"見てttp://example.com/j。"},
                      TPlainAddress{"after_a_line_break", "x<br>ttp://example.com/b",
                                    "http://example.com/b", u"x\nttp://example.com/b"}),
    [](const auto& row) { return std::string(row.param.Name); });

TEST_F(ReaderTools, TextThatIsNoAddressAndLinksStayAsTheyAre) {
  ViewPosts({Post("2006/08/07", R"(<span id="word">xttp://example.com/</span>)"
                                R"(<a id="link" href="http://example.org/">http://example.com/</a>)"
                                R"(<span id="control">ttp://example.com/</span>)")});
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return ElementGeometry(*Page(), QStringLiteral("#control a")).isValid(); }, 30000));
  EXPECT_FALSE(ElementGeometry(*Page(), QStringLiteral("#word a")).isValid());
  EXPECT_FALSE(ElementGeometry(*Page(), QStringLiteral("#link a")).isValid());
}

// The references a post writes without a link, and text beside them that is none.
struct TWrittenReference {
  const char* Name;
  const char16_t* Written;   // in post 7's body, as mark-up
  std::vector<int> Hovered;  // the posts the first written reference shows; none: no reference
  std::vector<int> Counted;  // the posts whose reply count post 7 adds to
};

class WrittenReference : public ReaderTools,
                         public ::testing::WithParamInterface<TWrittenReference> {};

TEST_P(WrittenReference, StandsForItsPostsAsALinkWould) {
  std::vector<std::string> posts;
  for (int i = 1; i <= 6; ++i) posts.push_back(Post("2006/08/07", Body(i)));
  const std::string written = Cp932(GetParam().Written);
  // Post 7 is decorated, at the bottom of the view, once its plain address is a link; post 8's
  // written reference to post 6 is counted after post 7's.
  posts.push_back(Post("2006/08/07", "<span id=\"ref\">" + written +
                                         "</span> <span id=\"end\">ttp://example.com/</span>"));
  posts.push_back(Post("2006/08/07", Body(8, " &gt;&gt;6")));
  ViewPosts(posts);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        Evaluate(QStringLiteral("window.scrollTo(0, document.documentElement.scrollHeight)"));
        return ElementGeometry(*Page(), QStringLiteral("#end a")).isValid();
      },
      30000));

  // The text reads as written.
  const QString expected =
      Evaluate(
          QStringLiteral("(() => { const t = document.createElement('template');"
                         "t.innerHTML = %1[0]; return t.content.textContent; })()")
              .arg(QString::fromUtf8(QJsonDocument(QJsonArray{Text(GetParam().Written)}).toJson())))
          .toString();
  EXPECT_EQ(Evaluate(QStringLiteral("document.getElementById('ref').textContent")).toString(),
            expected);

  // Each post referred to counts post 7 among its replies, beside its own number.
  std::vector<int> counted = GetParam().Counted;
  counted.push_back(6);
  const QStringList counts(static_cast<qsizetype>(counted.size()), QStringLiteral("(1)"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return DrawnLabels(*Page()).size() == counts.size(); }, 30000));
  EXPECT_EQ(DrawnLabels(*Page()), counts);
  for (std::size_t i = 0; i < counted.size(); ++i) {
    const QRect count = Label(QStringLiteral("(1)"), static_cast<int>(i));
    EXPECT_LT(qAbs(count.center().y() - HeaderTop(counted[i]) - LineHeight() / 2), LineHeight())
        << counted[i];
  }

  const QRect reference = ElementGeometry(*Page(), MadeReferences(QStringLiteral("#ref")));
  if (GetParam().Hovered.empty()) {
    EXPECT_FALSE(reference.isValid());
    return;
  }
  ASSERT_TRUE(reference.isValid());
  QTest::mouseMove(PageWidget(), reference.center());
  QString popup;
  ASSERT_TRUE(QTest::qWaitFor([&] { return !(popup = PopupText(*Page())).isEmpty(); }, 30000));
  for (int post = 1; post <= 6; ++post) {
    const bool shown = std::find(GetParam().Hovered.begin(), GetParam().Hovered.end(), post) !=
                       GetParam().Hovered.end();
    EXPECT_EQ(popup.contains(Text(u"本文 ") + QString::number(post)), shown)
        << post << " in " << popup.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Written, WrittenReference,
    ::testing::Values(
        TWrittenReference{"half_width", u"&gt;&gt;3", {3}, {3}},
        TWrittenReference{"full_width", u"＞＞３", {3}, {3}},
        TWrittenReference{"full_width_digits", u"&gt;&gt;３", {3}, {3}},
        TWrittenReference{"within_a_sentence", u"それは&gt;&gt;3のこと", {3}, {3}},
        TWrittenReference{"range", u"&gt;&gt;2-4", {2, 3, 4}, {2, 3, 4}},
        TWrittenReference{"range_with_full_width_dash", u"&gt;&gt;2－4", {2, 3, 4}, {2, 3, 4}},
        TWrittenReference{"full_width_range", u"＞＞２－４", {2, 3, 4}, {2, 3, 4}},
        TWrittenReference{"list", u"&gt;&gt;1,3,5", {1, 3, 5}, {1, 3, 5}},
        TWrittenReference{"list_with_ideographic_comma", u"＞＞３、５", {3, 5}, {3, 5}},
        TWrittenReference{"two_in_one_text", u"&gt;&gt;2 と &gt;&gt;5", {2}, {2, 5}},
        TWrittenReference{
            "beside_a_linked_one", u"<a href=\"#\">&gt;&gt;1</a> &gt;&gt;4", {4}, {1, 4}},
        TWrittenReference{
            "same_post_linked_and_written", u"<a href=\"#\">&gt;&gt;2</a> &gt;&gt;2", {2}, {2}},
        TWrittenReference{"single_quote_mark", u"&gt;3", {}, {}},
        TWrittenReference{"post_zero", u"&gt;&gt;0", {}, {}},
        TWrittenReference{"past_the_last_post", u"&gt;&gt;99", {}, {}},
        TWrittenReference{"number_too_long", u"&gt;&gt;1234567890", {}, {}},
        TWrittenReference{
            "inside_a_longer_link", u"<a href=\"http://example.com/\">&gt;&gt;3 の話</a>", {}, {}},
        TWrittenReference{"across_a_line_break", u"&gt;&gt;<br>3", {}, {}},
        TWrittenReference{"in_a_text_box", u"<textarea>&gt;&gt;3</textarea>", {}, {}},
        TWrittenReference{"in_a_style", u"<style>/* &gt;&gt;3 */</style>", {}, {}}),
    [](const auto& row) { return std::string(row.param.Name); });

TEST_F(ReaderTools, WrittenReferenceIsFollowedAndTheWayBackReturns) {
  std::vector<std::string> posts;
  for (int i = 1; i <= 60; ++i)
    posts.push_back(
        Post("2006/08/07", Body(i, i == 50 ? Cp932(u" <span id=\"ref\">＞＞１２</span>") : "")));
  ViewPosts(posts);
  const QString selector = MadeReferences(QStringLiteral("#ref"));
  // The reader reads post 50 a little below the top of the view.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        Evaluate(
            QStringLiteral("window.scrollBy(0, document.getElementById('p50')"
                           ".getBoundingClientRect().top - 100)"));
        return qAbs(PostTop(50) - 100) < 1 && ElementGeometry(*Page(), selector).isValid();
      },
      30000));
  const double wasAt = PostTop(50);
  // Copied as written.
  EXPECT_TRUE(PlainText().contains(Text(u"本文 50 ＞＞１２\n"))) << PlainText().toStdString();
  QTest::mouseClick(PageWidget(), Qt::LeftButton, {}, ElementGeometry(*Page(), selector).center());
  ASSERT_TRUE(AtTop(12)) << HeaderTop(12);
  QTest::keyClick(PageWidget(), Qt::Key_Left, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return qAbs(PostTop(50) - wasAt) < 2; }, 30000))
      << PostTop(50) << " " << wasAt;
}

TEST_F(ReaderTools, WrittenAndLinkedRepliesAreCountedTogetherInOrder) {
  // Post 1 is answered by post 2 in writing and by post 3 with a link: its count, drawn with the
  // link's reply first, comes to both, and they show in the order written.
  ViewPosts({Post("2006/08/07", Body(1)), Post("2006/08/07", Body(2, " &gt;&gt;1")),
             Post("2006/08/07", Body(3, Reference(1)))});
  const QRect count = Label(QStringLiteral("(2)"));
  ASSERT_TRUE(count.isValid()) << DrawnLabels(*Page()).join(' ').toStdString();
  EXPECT_EQ(DrawnLabels(*Page()), QStringList{QStringLiteral("(2)")});
  QTest::mouseMove(PageWidget(), count.center());
  QString popup;
  ASSERT_TRUE(QTest::qWaitFor([&] { return !(popup = PopupText(*Page())).isEmpty(); }, 30000));
  const qsizetype second = popup.indexOf(Text(u"本文 2")), third = popup.indexOf(Text(u"本文 3"));
  EXPECT_GE(second, 0) << popup.toStdString();
  EXPECT_GT(third, second) << popup.toStdString();
  EXPECT_FALSE(popup.contains(Text(u"本文 1"))) << popup.toStdString();
}

TEST_F(ReaderTools, WrittenReferenceInAPopupOpensTheNextPopup) {
  // Post 3 refers to post 2 by a link; post 2 writes a reference to post 1.
  ViewPosts({Post("2006/08/07", Body(1)), Post("2006/08/07", Body(2, " &gt;&gt;1")),
             Post("2006/08/07", Body(3, Reference(2, "ref")))});
  QTest::mouseMove(PageWidget(), ElementGeometry(*Page(), QStringLiteral("#ref")).center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return PopupTexts(*Page()).size() == 1; }, 30000));
  const QRect inner = InPopup(Evaluate(QStringLiteral("document.firstChild.data")).toString() +
                              QStringLiteral("-r"));
  ASSERT_TRUE(inner.isValid());
  QTest::mouseMove(PageWidget(), inner.center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return PopupTexts(*Page()).size() == 2; }, 30000));
  EXPECT_TRUE(PopupTexts(*Page())[1].contains(Text(u"本文 1")));
  EXPECT_FALSE(PopupTexts(*Page())[1].contains(Text(u"本文 2")));
}

// The thread's title, as the first line's fifth field writes it, and the heading it makes.
struct TThreadTitle {
  const char* Name;
  const char16_t* FirstLineEnd;  // after the first line's body, as written
  const char16_t* Shown;         // the heading's title; none: no heading
};

class ThreadTitle : public ReaderTools, public ::testing::WithParamInterface<TThreadTitle> {};

TEST_P(ThreadTitle, StandsAbovePostOneOutsideThePagesText) {
  ViewPosts({"name<>sage<>2006/08/07<>" + Body(1) + Cp932(GetParam().FirstLineEnd) + "\n",
             Post("2006/08/07", Body(2)), Post("2006/08/07", Body(3))});
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return Evaluate(QStringLiteral("document.readyState")).toString() == "complete"; },
      30000));
  const QString shown = Text(GetParam().Shown);
  if (shown.isEmpty()) {
    EXPECT_EQ(DrawnLabels(*Page()), QStringList());
  } else {
    EXPECT_EQ(DrawnLabels(*Page()), (QStringList{shown, Text(u"全 3 レス")}));
    EXPECT_LT(Label(shown).bottom(), HeaderTop(1) + 1);
    EXPECT_GT(Label(shown).top(), -1);
  }
  // Neither selected and copied nor found as the page's text.
  EXPECT_TRUE(PlainText().startsWith(QStringLiteral("1 : name[sage] 2006/08/07")))
      << PlainText().toStdString();
  if (shown.isEmpty()) return;
  EXPECT_FALSE(PlainText().contains(shown));
  EXPECT_EQ(Evaluate(QStringLiteral("findInPage(%1[0])")
                         .arg(QString::fromUtf8(QJsonDocument(QJsonArray{shown}).toJson())))
                .toList(),
            (QVariantList{0, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    FirstLines, ThreadTitle,
    ::testing::Values(
        TThreadTitle{"plain", u"<>今日のスレ", u"今日のスレ"},
        TThreadTitle{"character_references", u"<>A &amp; B &lt;C&gt; &quot;D&quot; &#x984C;",
                     u"A & B <C> \"D\" 題"},
        TThreadTitle{"mark_up_is_text", u"<>  <b>太字</b>\t<script>x()</script>の<i>題</i>  ",
                     u"太字 の題"},
        TThreadTitle{"closing_what_it_never_opened", u"<></div></span>題<!--", u"題"},
        TThreadTitle{"fields_after_it", u"<>題<>more", u"題"},
        TThreadTitle{"no_fifth_field", u"", u""}, TThreadTitle{"empty_fifth_field", u"<>", u""},
        TThreadTitle{"blank_fifth_field", u"<>   ", u""}),
    [](const auto& row) { return std::string(row.param.Name); });

}  // namespace

// A number no post has, however large, leads nowhere and costs nothing: with the last post
// writing a start numbered 999999999, a range to it shows the first ten real posts, no forged
// one, and the page still answers the keys.
class HugeNumbers : public ReaderTools {};

TEST_F(HugeNumbers, LeadNowhereAndLeaveThePageAnswering) {
  std::vector<std::string> posts;
  for (int i = 1; i <= 300; ++i) {
    std::string more;
    if (i == 299)
      more = R"( <a id="big" href="#">&gt;&gt;999999999</a> <a id="range" href="#">)"
             R"(&gt;&gt;1-999999999</a>)";
    if (i == 300) more = "</p><hr>999999999 : forged<p>forged";
    posts.push_back(Post("2006/08/07", Body(i, more)));
  }
  ViewPosts(posts);
  Evaluate(QStringLiteral("document.getElementById('big').scrollIntoView({block: 'center'})"));
  QTest::mouseMove(PageWidget(), ElementGeometry(*Page(), QStringLiteral("#big")).center());
  QTest::mouseMove(PageWidget(), ElementGeometry(*Page(), QStringLiteral("#range")).center());
  QString popup;
  EXPECT_TRUE(QTest::qWaitFor([&] { return !(popup = PopupText(*Page())).isEmpty(); }, 30000));
  EXPECT_TRUE(popup.startsWith(QStringLiteral("1 : "))) << popup.left(100).toStdString();
  EXPECT_TRUE(popup.contains(Text(u"本文 10"))) << popup.toStdString();
  EXPECT_FALSE(popup.contains(Text(u"本文 11"))) << popup.toStdString();
  EXPECT_FALSE(popup.contains(QStringLiteral("forged"))) << popup.toStdString();
  // A click on the range goes to post 1; End then takes the reader to the end of the thread.
  QTest::mouseClick(PageWidget(), Qt::LeftButton, {},
                    ElementGeometry(*Page(), QStringLiteral("#range")).center());
  EXPECT_TRUE(AtTop(1)) << HeaderTop(1);
  QTest::keyClick(PageWidget(), Qt::Key_End);
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        return Evaluate(QStringLiteral("scrollY + innerHeight >= "
                                       "document.scrollingElement.scrollHeight - 2"))
            .toBool();
      },
      30000));
}

// A popup from a page scrolled sideways has the view's width to itself and stands by its link,
// and it shows in the page's face.
TEST_F(ReaderTools, PopupOfAPageScrolledSidewaysIsWholeAndReadsAsThePage) {
  std::vector<std::string> posts{Post("2006/08/07", Body(1))};
  posts.push_back(Post(
      "2006/08/07",
      Body(2, Repeated("x", 150) + R"(<a id="ref" href="#">&gt;&gt;1</a>)" + Repeated("x", 300))));
  for (int i = 3; i <= 20; ++i) posts.push_back(Post("2006/08/07", Body(i)));
  ViewPosts(posts);
  QRect link;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        Evaluate(
            QStringLiteral("(() => { const r = document.getElementById('ref')"
                           "  .getBoundingClientRect(); scrollBy(r.left - innerWidth / 2,"
                           "  r.top - innerHeight / 2); })()"));
        const QRect previous =
            std::exchange(link, ElementGeometry(*Page(), QStringLiteral("#ref")));
        return link.isValid() && link == previous;
      },
      30000));
  ASSERT_GT(Evaluate(QStringLiteral("scrollX")).toDouble(), 300);
  QTest::mouseMove(PageWidget(), link.center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return InPopup(QStringLiteral("span")).isValid(); }, 30000));
  const QVariantList box = PopupBox(*Page());
  ASSERT_EQ(box.size(), 3);
  EXPECT_NEAR(box[0].toDouble(), link.bottom() + 2, 4) << "right below its link";
  const QRect popup = InPopup(QStringLiteral(".posts"));
  EXPECT_GE(popup.left(), 0);
  EXPECT_LE(popup.right(), PageWidget()->width());
  EXPECT_LT(popup.height(), 3 * LineHeight() + 20) << "its header on one line";
  EXPECT_EQ(Evaluate(QStringLiteral(
                "(() => { for (const e of document.documentElement.children) if (e.shadowRoot &&"
                "  e.shadowRoot.querySelector('.posts')) return getComputedStyle("
                "  e.shadowRoot.querySelector('.posts')).fontFamily; })()")),
            Evaluate(QStringLiteral("getComputedStyle(document.body).fontFamily")));
}
