// A post is anyone's text: whatever one holds, as the first post, in the middle or as the last,
// the reply references still lead to the right post, on the real engine, as the reader sees it:
// the popup shows that post's text and no forged one, and a click brings that post to the top of
// the view and marks it, and only it; and the reply counts and poster ID places of the posts
// after it still show on the real posts.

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
  std::string Body;        // of the hostile post
  std::string Later = {};  // added to post 12's body
  bool Swallows = false;   // the posts after it, up to the end of post 12's body, are its text
  std::string PostName = "name";  // the hostile post's name field
};

std::vector<THostilePost> HostilePosts() {
  return {
      {"rule_and_unknown_number", "</p><hr>99999 : x"},
      {"rule_and_the_next_posts_number", "</p><hr>11 : forged<p>forged"},
      {"two_forged_starts_in_a_row",
       "</p><hr>11 : <b>forged</b><p>forged GREEN</p><hr>12 : forged<p>forged"},
      {"forged_starts_of_every_referenced_post",
       "</p><hr>5 : forged<p>forged</p><hr>11 : forged<p>forged</p><hr>40 : forged<p>forged"},
      {"huge_number_after_a_rule", "</p><hr>999999999 : forged<p>forged"},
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
      {"next_post_start_swallowed", "<title>", "</title>", true},
      {"name_writes_a_header_with_another_id",
       "",
       {},
       false,
       "</b></font>[] 2006/08/07 ID:Forged00<p>"},
  };
}

// Each post's poster ID: four posters take turns, so post 41 is its poster's 11th of 15.
std::string PosterIdOf(int post) { return "ID:Poster0" + std::to_string(post % 4); }

class HostilePost : public RealView, public ::testing::WithParamInterface<THostilePost> {
 protected:
  HostilePost() {
    browser_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&browser_));
  }

  void ViewThreadWith(const THostilePost& hostile, int hostilePost) {
    std::string file;
    for (int i = 1; i <= 60; ++i) {
      std::string body = "<span id=\"p" + std::to_string(i) + "\">" + Cp932(u"本文 ") +
                         std::to_string(i) + "</span>";
      if (i == hostilePost) body += hostile.Body;
      if (i == 12) body += hostile.Later;
      if (i == 45) body += R"( <a href="#">&gt;&gt;41</a>)";
      if (i == 20)
        for (int target : {5, 11, 40})
          body += " <a id=\"ref" + std::to_string(target) + "\" href=\"#\">&gt;&gt;" +
                  std::to_string(target) + "</a>";
      file += (i == hostilePost ? hostile.PostName : "name") + "<>sage<>2006/08/07 " +
              PosterIdOf(i) + "<>" + body + "\n";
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
    EXPECT_FALSE(text.contains(QStringLiteral("forged"))) << text.left(200).toStdString();
    QTest::mouseMove(PageWidget(), {1, 1});
    EXPECT_TRUE(QTest::qWaitFor([&] { return PopupText(*Page()).isEmpty(); }, 30000));
  }

  // The posts after the hostile one are read as well: post 45's reference to post 41 is
  // counted, and the count "(1)" and the poster's place `place` stand on post 41's first line;
  // no place of an ID that only a post's text names shows anywhere.
  void DecorationsShowFor41(const QString& place) {
    QRect before, body;
    const auto onPost41 = [&](const QString& label) {
      for (int index = 0;; ++index) {
        const QRect drawn = DrawnLabel(*Page(), label, index);
        if (!drawn.isValid()) return false;
        if (drawn.top() >= before.bottom() && drawn.bottom() <= body.top()) return true;
      }
    };
    const bool drawn = QTest::qWaitFor(
        [&] {
          Evaluate(
              QStringLiteral("document.getElementById('p41').scrollIntoView({block: 'center'})"));
          before = ElementGeometry(*Page(), QStringLiteral("#p40"));
          body = ElementGeometry(*Page(), QStringLiteral("#p41"));
          return onPost41(QStringLiteral("(1)")) && onPost41(place);
        },
        30000);
    EXPECT_TRUE(drawn) << "no count and place " << place.toStdString()
                       << " between post 40's body (ending at " << before.bottom()
                       << ") and post 41's (starting at " << body.top() << ")";
    EXPECT_FALSE(DrawnLabels(*Page()).contains(QStringLiteral("(1/1)")));
  }

  // A click on the reference brings its post's first line to the top of the view, and the
  // mark drawn over it covers that post and no other.
  void ClickLeadsTo(int post) {
    NoteMarks(*Page());
    const QRect link = Reference(post);
    ASSERT_TRUE(link.isValid());
    QTest::mouseClick(PageWidget(), Qt::LeftButton, {}, link.center());
    const QStringList posts{QStringLiteral("#p%1").arg(post), QStringLiteral("#p%1").arg(post + 1),
                            QStringLiteral("#p%1").arg(post - 1)};
    const QList<std::pair<double, double>> rects = MarkedAtTop(*Page(), posts);
    ASSERT_TRUE(!rects.empty() && qAbs(rects[0].first) < 8)
        << (rects.empty() ? "no post marked" : "the marked post is not at the top of the view");
    const auto [top, bottom] = rects[0];
    EXPECT_LE(top, rects[1].first);
    EXPECT_GE(bottom, rects[1].second);
    EXPECT_LT(bottom, rects[2].first);
    EXPECT_GT(top, rects[3].second);
  }
  // The hostile post as post `place` of 60.
  void ReferencesLeadToTheRealPosts(int place) {
    TUrlHandlerDouble desktop;
    const THostilePost& hostile = GetParam();
    ViewThreadWith(hostile, place);
    // What a swallowing post takes with it: the posts after it up to post 12's closing tag, or
    // every later post when none comes.
    const auto swallowed = [&](int post) {
      return hostile.Swallows && post > place && (place >= 12 || post <= 12);
    };
    for (int post : {5, 11, 40}) {
      if (swallowed(post)) continue;
      SCOPED_TRACE(post);
      HoverShows(post);
      ClickLeadsTo(post);
    }
    // Post 41's poster wrote every fourth post from post 1; swallowed posts are no posts.
    int before41 = 0, all = 0;
    for (int post = 1; post <= 60; post += 4)
      if (!swallowed(post)) {
        all++;
        if (post <= 41) before41++;
      }
    if (!swallowed(41)) DecorationsShowFor41(QStringLiteral("(%1/%2)").arg(before41).arg(all));
    EXPECT_TRUE(desktop.Opened.empty()) << desktop.Opened.join(' ').toStdString();
  }
};

TEST_P(HostilePost, AsTheFirstPost) { ReferencesLeadToTheRealPosts(1); }
TEST_P(HostilePost, AsAMiddlePost) { ReferencesLeadToTheRealPosts(10); }
TEST_P(HostilePost, AsTheLastPost) { ReferencesLeadToTheRealPosts(60); }

INSTANTIATE_TEST_SUITE_P(Posts, HostilePost, ::testing::ValuesIn(HostilePosts()),
                         [](const auto& row) { return std::string(row.param.Name); });

}  // namespace
