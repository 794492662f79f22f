// A post is anyone's text: whatever one holds, the reply references after it still lead to the
// right post, on the real engine, as the reader sees it: the popup shows that post's text, and
// a click brings that post to the top of the view and marks it, and only it; and the reply
// counts of the posts after it still show.

#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "PageProbe.h"
#include "RealView.h"
#include "ReferenceProbe.h"

namespace {

struct THostilePost {
  const char* Name;
  std::string Body;           // of post 10
  std::string Later = {};     // added to post 12's body
  bool NextPostShows = true;  // whether post 11 is still on the page as a post
};

std::vector<THostilePost> HostilePosts() {
  return {
      {"rule_and_unknown_number", "</p><hr>99999 : x"},
      {"rule_and_the_next_posts_number", "</p><hr>11 : forged<p>forged"},
      {"rule_and_a_later_posts_number", "</p><hr>40 : forged<p>forged"},
      {"own_number_after_a_rule", "</p><hr>10 : again<p>again"},
      {"unclosed_div", "<div><div>"},
      {"unclosed_formatting", "<b><i><u><font color=red>"},
      {"image_named_body", R"(<img name="body">)"},
      {"image_named_createRange", R"(<img name="createRange"><img name="getElementsByTagName">)"},
      {"form_with_nextSibling", R"(<form><input name="nextSibling"><input name="firstChild">)"},
      {"range_to_a_billion", R"(<a href="#">&gt;&gt;1-999999999</a>)"},
      {"twenty_digit_number", R"(<a href="#">&gt;&gt;12345678901234567890</a>)"},
      {"five_thousand_references", Repeated(R"(<a href="#">&gt;&gt;5</a> )", 5000)},
      {"next_post_start_swallowed", "<title>", "</title>", false},
  };
}

class HostilePost : public RealView, public ::testing::WithParamInterface<THostilePost> {
 protected:
  HostilePost() {
    browser_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&browser_));
  }

  void ViewThreadWith(const THostilePost& hostile) {
    std::string file;
    for (int i = 1; i <= 60; ++i) {
      std::string body = "<span id=\"p" + std::to_string(i) + "\">" + Cp932(u"本文 ") +
                         std::to_string(i) + "</span>";
      if (i == 10) body += hostile.Body;
      if (i == 12) body += hostile.Later;
      if (i == 45) body += R"( <a href="#">&gt;&gt;41</a>)";
      if (i == 20)
        for (int target : {5, 11, 40})
          body += " <a id=\"ref" + std::to_string(target) + "\" href=\"#\">&gt;&gt;" +
                  std::to_string(target) + "</a>";
      file += "name<>sage<>2006/08/07<>" + body + "\n";
    }
    TLocalHttpClient http{{}, file};
    View(http);
  }

  QWidget* PageWidget() { return browser_.findChild<QWebEngineView*>()->focusProxy(); }
  QVariant Evaluate(const QString& script) { return EvaluateInPage(*Page(), script); }

  // Where the reference to `post` is, scrolled to the middle of the view, once posts drawn as
  // they come near have stopped moving it.
  QRect Reference(int post) {
    const QString selector = QStringLiteral("#ref%1").arg(post);
    QRect previous, link;
    const bool settled = QTest::qWaitFor(
        [&] {
          Evaluate(QStringLiteral("document.querySelector('%1').scrollIntoView({block: 'center'})")
                       .arg(selector));
          previous = std::exchange(link, ElementGeometry(*Page(), selector));
          return link.isValid() && link == previous;
        },
        30000);
    return settled ? link : QRect();
  }

  void HoverShows(int post) {
    const QRect link = Reference(post);
    ASSERT_TRUE(link.isValid());
    QTest::mouseMove(PageWidget(), link.center());
    const QString start = QStringLiteral("%1 : ").arg(post);
    const QString body = Text(u"本文 ") + QString::number(post);
    QString text;
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return (text = PopupText(*Page())).startsWith(start); }, 30000))
        << text.left(200).toStdString();
    EXPECT_TRUE(text.contains(body)) << text.left(200).toStdString();
    EXPECT_FALSE(text.contains(Text(u"本文 ") + QString::number(post + 1)))
        << text.left(200).toStdString();
    QTest::mouseMove(PageWidget(), {1, 1});
    EXPECT_TRUE(QTest::qWaitFor([&] { return PopupText(*Page()).isEmpty(); }, 30000));
  }

  // The posts after the hostile one are read as well: post 45's reference to post 41 is
  // counted, and the count "(1)" stands on post 41's first line.
  void ReplyCountShowsFor41() {
    QRect before, body;
    const auto onPost41 = [&] {
      for (int index = 0;; ++index) {
        const QRect count = DrawnLabel(*Page(), QStringLiteral("(1)"), index);
        if (!count.isValid()) return false;
        if (count.top() >= before.bottom() && count.bottom() <= body.top()) return true;
      }
    };
    const bool drawn = QTest::qWaitFor(
        [&] {
          Evaluate(
              QStringLiteral("document.getElementById('p41').scrollIntoView({block: 'center'})"));
          before = ElementGeometry(*Page(), QStringLiteral("#p40"));
          body = ElementGeometry(*Page(), QStringLiteral("#p41"));
          return onPost41();
        },
        30000);
    EXPECT_TRUE(drawn) << "no count between post 40's body (ending at " << before.bottom()
                       << ") and post 41's (starting at " << body.top() << ")";
  }

  // A click on the reference brings its post's first line to the top of the view, and the
  // mark drawn over it covers that post and no other.
  void ClickLeadsTo(int post) {
    NoteMarks(*Page());
    const QRect link = Reference(post);
    ASSERT_TRUE(link.isValid());
    QTest::mouseClick(PageWidget(), Qt::LeftButton, {}, link.center());
    QVariantList mark;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(mark = FirstMark(*Page())).empty(); }, 30000))
        << "no mark was drawn";
    const auto documentTop = [&](int number) {
      return Evaluate(QStringLiteral("document.getElementById('p%1').getBoundingClientRect().top"
                                     " + scrollY")
                          .arg(number))
          .toDouble();
    };
    const auto documentBottom = [&](int number) {
      return Evaluate(QStringLiteral("document.getElementById('p%1').getBoundingClientRect()"
                                     ".bottom + scrollY")
                          .arg(number))
          .toDouble();
    };
    const double top = mark[0].toDouble(), bottom = top + mark[1].toDouble();
    EXPECT_LE(top, documentTop(post));
    EXPECT_GE(bottom, documentBottom(post));
    EXPECT_LT(bottom, documentTop(post + 1));
    EXPECT_GT(top, documentBottom(post - 1));
    // The post's first line at the top of the view.
    EXPECT_NEAR(top - Evaluate(QStringLiteral("scrollY")).toDouble(), 0, 8);
  }
};

TEST_P(HostilePost, LaterReferencesLeadToTheRightPost) {
  TUrlHandlerDouble desktop;
  ViewThreadWith(GetParam());
  std::vector<int> posts{5, 40};
  if (GetParam().NextPostShows) posts.push_back(11);
  for (int post : posts) {
    SCOPED_TRACE(post);
    HoverShows(post);
    ClickLeadsTo(post);
  }
  ReplyCountShowsFor41();
  EXPECT_TRUE(desktop.Opened.empty()) << desktop.Opened.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Posts, HostilePost, ::testing::ValuesIn(HostilePosts()),
                         [](const auto& row) { return std::string(row.param.Name); });

}  // namespace
