// Hiding posts on the real engine, as the reader sees it: a hidden post is one line saying its
// number and why, its text neither drawn nor copied nor found; a click on the line shows it;
// with the chain, the posts that refer to a hidden post go too; counts and popups tell hidden
// posts as hidden; the context menu hides a post's poster.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <string>
#include <vector>

#include "PageProbe.h"
#include "RealView.h"
#include "ReferenceProbe.h"
#include "THiding.h"

namespace {

// Five posts: 1 and 4 by one poster named 太郎; 2 by Ｈａｎａｋｏ writing ＷＯＲＤ and referring to
// 1; 3 referring to 1 and 2; 5 referring to 3. Each body's text is "bodyN".
std::string Thread() {
  // One line of the thread file: name, mail, date with ID, and body, parted by "<>". The post's
  // number is not written in it; it follows from the line's place in the file. `number` only
  // labels the body, so it must agree with the order in which the posts are joined below.
  const auto post = [](std::u16string_view name, std::string_view id, std::string_view body,
                       int number) {
    return Cp932(name) + "<>sage<>2006/08/07 12:34:56 ID:" + std::string(id) + "<>" +
           std::string(body) + "<span id=\"p" + std::to_string(number) + "\">body" +
           std::to_string(number) + "</span>\n";
  };
  const auto reference = [](int number) {
    return "<a href=\"#\">&gt;&gt;" + std::to_string(number) + "</a> ";
  };
  return post(u"太郎", "aaaa1111", "", 1) +
         post(u"Ｈａｎａｋｏ", "bbbb2222", reference(1) + Cp932(u"ＷＯＲＤ "), 2) +
         post(u"名無し", "cccc3333", reference(1) + reference(2), 3) +
         post(u"太郎", "aaaa1111", "", 4) + post(u"名無し", "dddd4444", reference(3), 5);
}

class Hiding : public ActiveRealView {
 protected:
  void ShowThread() {
    http_.Body = Thread();
    View(http_);
  }

  // Each post as the reader sees it: its line, or its body's text when that is drawn.
  QStringList Seen() {
    // The posts' elements are found by the "y-" their names start with, in document order. A body
    // that is not drawn has no client rectangles; then the line in the element's shadow root is
    // read. Its text is generated content, which textContent does not give, so it comes from the
    // computed style as a quoted string, and JSON.parse takes the quotes off. A post with neither
    // body nor line drawn gives "nothing".
    return Evaluate(QStringLiteral(
                        "[...document.querySelectorAll('*')].filter(e => /^y-/.test(e.localName))"
                        ".map(b => { const n = b.getAttribute('n');"
                        "  const body = document.getElementById('p' + n);"
                        "  if (body.getClientRects().length) return body.textContent;"
                        "  const line = b.shadowRoot && b.shadowRoot.querySelector('.line');"
                        "  const c = line && line.getClientRects().length ?"
                        "    getComputedStyle(line, '::before').content : 'nothing';"
                        "  return c.startsWith('\"') ? JSON.parse(c) : c; })"))
        .toStringList();
  }
  // Waits until the posts are seen as `expected`.
  bool SeenAs(const QStringList& expected) {
    // The page changes some time after the rules do, so its state is polled for up to 30 seconds.
    // A timeout gives false rather than a failure, which lets the caller add what was seen
    // instead.
    return QTest::qWaitFor([&] { return Seen() == expected; }, 30000);
  }
  // The labels drawn beside the posts shown.
  QStringList Counts() {
    QStringList counts;
    // Index 0 of a label's list is its text. A label is left out unless its number at index 3 is
    // above 0; a list too short to have one gives 0 and is left out too.
    for (const QVariant& label : Evaluate(DrawnLabelsScript()).toList())
      if (label.toList().value(3).toDouble() > 0) counts << label.toList().value(0).toString();
    return counts;
  }
  // Where post `number`'s line is, in the view's pixels.
  QRect LineOf(int number) {
    // Climbs from the body to the post's element, then enters its shadow root, which a query on
    // the document does not reach into. The post must be in the page, or the script fails on a
    // null element.
    return GeometryOf(*Page(), QStringLiteral("(() => { let e = document.getElementById('p%1');"
                                              "  while (!/^y-/.test(e.localName))"
                                              "    e = e.parentElement;"
                                              "  return e.shadowRoot.querySelector('.line'); })()")
                                   .arg(number));
  }
  // Where the first reference to post `number` is, in the view's pixels.
  QRect LinkTo(int number) {
    // The whole text of the link must match, so asking for 1 does not find a link to 12.
    return GeometryOf(*Page(), QStringLiteral("[...document.querySelectorAll('a')]"
                                              "  .find(a => a.textContent === '>>%1')")
                                   .arg(number));
  }
  // How many matches finding `word` counts, and which is current.
  std::vector<int> Find(const QString& word) {
    // The word is put between single quotes as it is, so it must hold no quote, backslash or line
    // break.
    std::vector<int> found;
    for (const QVariant& value :
         Evaluate(QStringLiteral("findInPage(%1)").arg(QStringLiteral("'") + word + "'")).toList())
      found.push_back(value.toInt());
    return found;
  }

  // These are the browser's own rules, not a copy: a change made through them reaches the page on
  // show without another load.
  THiding& Rules() { return browser_.Hiding(); }

  TLocalHttpClient http_;
};

const QString Shown[] = {"body1", "body2", "body3", "body4", "body5"};

struct TKindRow {
  const char* Name;
  // A plain function pointer, so the lambdas in the rows cannot capture anything.
  void (*Hide)(THiding&);
  bool Chain;
  QStringList Seen;
};

class HidingKinds : public Hiding, public testing::WithParamInterface<TKindRow> {};

TEST_P(HidingKinds, ShrinkTheirPostsToALineSayingWhy) {
  GetParam().Hide(Rules());
  // The rules are set before the load here; changing them under a page already shown has its own
  // test below.
  Rules().SetChain(GetParam().Chain);
  ShowThread();
  EXPECT_TRUE(SeenAs(GetParam().Seen)) << Seen().join(u'|').toStdString();
  // Selecting all and copying gives the shown posts' text only.
  const QString text = PlainText();
  // A post's text must be in the copy exactly when the row expects its body to be seen. In the
  // last row post 4's line itself says "body4", and the copy still must not hold it: generated
  // content is not part of a selection.
  for (int number = 1; number <= 5; ++number)
    EXPECT_EQ(text.contains(Shown[number - 1]), GetParam().Seen[number - 1] == Shown[number - 1])
        << number << ": " << text.toStdString();
}

// With the chain on, hiding poster aaaa1111 takes posts 1 and 4, then 2 and 3, which refer to 1,
// then 5, which refers only to 3: a post hidden by the chain carries it on. Post 3 refers to 1 and
// 2, both hidden, and its line names the first. In "word_chain_on" post 1 stays shown, so post 3
// names 2. Names and words match whatever their width and case, but the line quotes the rule as it
// was given.
INSTANTIATE_TEST_SUITE_P(
    Rules, HidingKinds,
    testing::Values(
        TKindRow{"nothing", [](THiding&) {}, true, {"body1", "body2", "body3", "body4", "body5"}},
        TKindRow{"id_chain_off",
                 [](THiding& h) { h.HideId("aaaa1111"); },
                 false,
                 {Text(u"1 : 非表示 (ID:aaaa1111)"), "body2", "body3",
                  Text(u"4 : 非表示 (ID:aaaa1111)"), "body5"}},
        TKindRow{"id_chain_on",
                 [](THiding& h) { h.HideId("aaaa1111"); },
                 true,
                 {Text(u"1 : 非表示 (ID:aaaa1111)"), Text(u"2 : 非表示 (>>1 への返信)"),
                  Text(u"3 : 非表示 (>>1 への返信)"), Text(u"4 : 非表示 (ID:aaaa1111)"),
                  Text(u"5 : 非表示 (>>3 への返信)")}},
        TKindRow{"name_chain_off",
                 [](THiding& h) { h.HideName(Text(u"太郎")); },
                 false,
                 {Text(u"1 : 非表示 (名前「太郎」)"), "body2", "body3",
                  Text(u"4 : 非表示 (名前「太郎」)"), "body5"}},
        TKindRow{"name_of_other_width_and_case",
                 [](THiding& h) { h.HideName("hanako"); },
                 false,
                 {"body1", Text(u"2 : 非表示 (名前「hanako」)"), "body3", "body4", "body5"}},
        TKindRow{"word_chain_off",
                 [](THiding& h) { h.HideWord("Word"); },
                 false,
                 {"body1", Text(u"2 : 非表示 (語句「Word」)"), "body3", "body4", "body5"}},
        TKindRow{"word_chain_on",
                 [](THiding& h) { h.HideWord(Text(u"ｗｏｒｄ")); },
                 true,
                 {"body1", Text(u"2 : 非表示 (語句「ｗｏｒｄ」)"),
                  Text(u"3 : 非表示 (>>2 への返信)"), "body4", Text(u"5 : 非表示 (>>3 への返信)")}},
        TKindRow{"word_in_one_body",
                 [](THiding& h) { h.HideWord("body4"); },
                 false,
                 {"body1", "body2", "body3", Text(u"4 : 非表示 (語句「body4」)"), "body5"}}),
    [](const testing::TestParamInfo<TKindRow>& row) { return std::string(row.param.Name); });

TEST_F(Hiding, RulesChangedWhileReadingApplyToThePageShown) {
  ShowThread();
  ASSERT_TRUE(SeenAs({"body1", "body2", "body3", "body4", "body5"}));
  // Posts 3 and 5 both carry this name, so each line gives the name as its reason.
  Rules().HideName(Text(u"名無し"));
  EXPECT_TRUE(SeenAs({"body1", "body2", Text(u"3 : 非表示 (名前「名無し」)"), "body4",
                      Text(u"5 : 非表示 (名前「名無し」)")}));
  Rules().ShowName(Text(u"名無し"));
  EXPECT_TRUE(SeenAs({"body1", "body2", "body3", "body4", "body5"}));
}

TEST_F(Hiding, AClickOnTheLineShowsThePostForThisLoad) {
  // The chain is never set in this test and is off: posts 2 and 3 refer to hidden post 1 and stay
  // shown.
  Rules().HideId("aaaa1111");
  ShowThread();
  ASSERT_TRUE(SeenAs({Text(u"1 : 非表示 (ID:aaaa1111)"), "body2", "body3",
                      Text(u"4 : 非表示 (ID:aaaa1111)"), "body5"}));
  // Posts 1 and 4 are hidden by the same ID, yet the click opens only the one clicked.
  QTest::mouseClick(PageWidget(), Qt::LeftButton, {}, LineOf(4).center());
  EXPECT_TRUE(SeenAs({Text(u"1 : 非表示 (ID:aaaa1111)"), "body2", "body3", "body4", "body5"}));
  // Another rule leaves it shown.
  Rules().HideWord("body4");
  // Post 4 now falls under two rules, its ID and the word, and stays open under both.
  EXPECT_TRUE(SeenAs({Text(u"1 : 非表示 (ID:aaaa1111)"), "body2", "body3", "body4", "body5"}));
  // The next load hides it again.
  ShowThread();
  EXPECT_TRUE(SeenAs({Text(u"1 : 非表示 (ID:aaaa1111)"), "body2", "body3",
                      Text(u"4 : 非表示 (ID:aaaa1111)"), "body5"}));
}

TEST_F(Hiding, CountsTellHiddenPostsAsHidden) {
  ShowThread();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Counts().contains(QStringLiteral("(2)")); }, 30000));
  // In post order, the reply count comes before the poster's place, and a post without replies has
  // no count. Post 1 has replies from 2 and 3 and is the first of its poster's two: "(2)",
  // "(1/2)". Posts 2 and 3 have one reply each and are their posters' only posts. Post 4 has just
  // "(2/2)", post 5 just "(1/1)".
  EXPECT_EQ(Counts(),
            (QStringList{"(2)", "(1/2)", "(1)", "(1/1)", "(1)", "(1/1)", "(2/2)", "(1/1)"}));
  // Post 2 hidden: post 1 has two replies, one of them hidden; post 4 hidden: of its poster's
  // two posts one is hidden.
  Rules().HideWord(Text(u"ＷＯＲＤ"));
  Rules().HideWord("body4");
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        // Hidden posts stay in the totals, so post 1 still counts 2 replies and 2 posts, with the
        // hidden share added. Posts 2 and 4 draw no labels of their own, which leaves five of the
        // eight.
        return Counts() == QStringList{Text(u"(2, 非表示 1)"), Text(u"(1/2, 非表示 1)"), "(1)",
                                       "(1/1)", "(1/1)"};
      },
      30000))
      << Counts().join(u' ').toStdString();
}

TEST_F(Hiding, APopupShowsAHiddenPostAsItsLine) {
  Rules().HideId("bbbb2222");
  ShowThread();
  ASSERT_TRUE(SeenAs({"body1", Text(u"2 : 非表示 (ID:bbbb2222)"), "body3", "body4", "body5"}));
  // The only reference to post 2 is in post 3, which is shown, so there is a link to point at.
  QTest::mouseMove(PageWidget(), LinkTo(2).center());
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return PopupText(*Page()) == Text(u"2 : 非表示 (ID:bbbb2222)"); }, 30000))
      << PopupText(*Page()).toStdString();
}

TEST_F(Hiding, FindingSkipsHiddenPosts) {
  Rules().HideId("aaaa1111");
  ShowThread();
  ASSERT_TRUE(SeenAs({Text(u"1 : 非表示 (ID:aaaa1111)"), "body2", "body3",
                      Text(u"4 : 非表示 (ID:aaaa1111)"), "body5"}));
  // All five bodies hold "body", but 1 and 4 are hidden: three matches, the first of them current.
  // A word found only in a hidden post gives zero for both numbers.
  EXPECT_EQ(Find("body"), (std::vector<int>{3, 1}));
  EXPECT_EQ(Find("body1"), (std::vector<int>{0, 0}));
}

TEST_F(Hiding, TheContextMenuHidesThePostersIdAndName) {
  ShowThread();
  ASSERT_TRUE(SeenAs({"body1", "body2", "body3", "body4", "body5"}));
  // The menu opens some time after the click, so the wait both looks for it and stores it. On a
  // timeout the result is null, which callers must check before using it.
  const auto menuOver = [&](const QString& selector) {
    QTest::mouseClick(PageWidget(), Qt::RightButton, {},
                      ElementGeometry(*Page(), selector).center());
    QMenu* menu = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, 30000));
    return menu;
  };
  const auto item = [](QMenu* menu, const QString& text) -> QAction* {
    for (QAction* action : menu->actions())
      if (action->text() == text) return action;
    return nullptr;
  };
  // Post 3's poster wrote nothing else, so hiding this ID must leave the other four posts as they
  // are.
  QMenu* menu = menuOver(QStringLiteral("#p3"));
  ASSERT_NE(menu, nullptr);
  QAction* hideId = item(menu, Text(u"このIDを非表示"));
  ASSERT_NE(hideId, nullptr);
  EXPECT_TRUE(hideId->isEnabled());
  hideId->trigger();
  // Triggering an action from code does not close its menu. Left open, it would still be the
  // active popup when the next menu is looked for.
  menu->close();
  EXPECT_TRUE(SeenAs({"body1", "body2", Text(u"3 : 非表示 (ID:cccc3333)"), "body4", "body5"}));
  // The ID is kept without the "ID:" that stands before it in the post and in the line.
  EXPECT_EQ(Rules().Ids(), QStringList{"cccc3333"});

  // Post 4 has the same name as post 1, so one choice in the menu hides both, and post 3 stays
  // hidden by its ID.
  menu = menuOver(QStringLiteral("#p1"));
  ASSERT_NE(menu, nullptr);
  QAction* hideName = item(menu, Text(u"この名前を非表示"));
  ASSERT_NE(hideName, nullptr);
  hideName->trigger();
  menu->close();
  EXPECT_TRUE(
      SeenAs({Text(u"1 : 非表示 (名前「太郎」)"), "body2", Text(u"3 : 非表示 (ID:cccc3333)"),
              Text(u"4 : 非表示 (名前「太郎」)"), "body5"}));
  EXPECT_EQ(Rules().Kept().Names, QStringList{Text(u"太郎")});
}

TEST_F(Hiding, AnotherThreadStartsWithNoIdHidden) {
  Rules().HideId("aaaa1111");
  Rules().HideName(Text(u"名無し"));
  // Hidden IDs go as soon as the address changes, before any load, while hidden names stay for
  // every thread.
  browser_.SetThreadAddress("http://127.0.0.1/test/dat/2.dat");
  EXPECT_TRUE(Rules().Ids().isEmpty());
  EXPECT_EQ(Rules().Kept().Names, QStringList{Text(u"名無し")});
}

}  // namespace
