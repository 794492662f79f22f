// The reading tools by keys alone, on the real engine, as the reader meets them: a reference's
// popup opened by Shift+Enter or the context menu takes the focus and Escape gives it back; reply
// counts and ID places are reached by Tab and do what a click does on Enter and Space; the context
// menu copies one post's text; and the focus is marked plainly, whatever a post's style says.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "PageProbe.h"
#include "RealView.h"
#include "ReferenceProbe.h"
#include "THiding.h"

namespace {

std::string Post(std::string_view id, std::string_view body) {
  return "name<>sage<>2006/08/07 ID:" + std::string(id) + "<>" + std::string(body) + "\n";
}
// Post `number`'s own text, findable by its id "pN".
std::string Body(int number) {
  return "<span id=\"p" + std::to_string(number) + "\">" + Cp932(u"本文 ") +
         std::to_string(number) + "</span>";
}

// Post 1 is answered by 2 (its link is "ref") and 3. Posts 1 and 2 share an ID.
std::string Thread() {
  return Post("aaaa1111", Body(1)) +
         Post("aaaa1111", R"(<a id="ref" href="#">&gt;&gt;1</a> )" + Body(2)) +
         Post("bbbb2222", R"(<a href="#">&gt;&gt;1</a> )" + Body(3));
}

// Where the keyboard's focus is: an element's id, a tool's spoken name, "post N" for a post's
// block, "posts" for a popup's posts, a written reference's text, else the element's name; with
// the popup that holds it.
const char FocusScript[] =
    "(() => { const popups = [...document.documentElement.children]"
    "  .filter(e => e.shadowRoot && e.shadowRoot.querySelector('.posts'));"
    "let e = document.activeElement, level = 0;"
    "while (e && e.shadowRoot && e.shadowRoot.activeElement) {"
    "  if (popups.includes(e)) level = popups.indexOf(e) + 1;"
    "  e = e.shadowRoot.activeElement; }"
    "if (!e) return '';"
    "const name = e.id || e.getAttribute('aria-label') ||"
    "  (e.getAttribute('n') ? 'post ' + e.getAttribute('n') : e.className ||"
    "  (e.getAttribute('role') === 'link' ? e.textContent : e.localName));"
    "return level ? name + ' in popup ' + level : name; })()";

class Keyboard : public ActiveRealView {
 protected:
  // Shows `file` and waits for the tools to have drawn `label` beside a post.
  void Show(const std::string& file, const QString& label) {
    http_.Body = file;
    View(http_);
    ASSERT_TRUE(QTest::qWaitFor([&] { return DrawnLabels(*Page()).contains(label); }, 30000))
        << DrawnLabels(*Page()).join(' ').toStdString();
    PageWidget()->setFocus();
  }

  QString Focus() { return Evaluate(QString::fromLatin1(FocusScript)).toString(); }
  // Whether the focus reaches `expected` within 30 s of a key: the engine answers keys later.
  ::testing::AssertionResult FocusReaches(const QString& expected) {
    QString now;
    if (QTest::qWaitFor([&] { return (now = Focus()) == expected; }, 30000))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the focus is on " << now.toStdString();
  }

  // The numbers of the posts marked as one poster's.
  QStringList Marked() {
    return Evaluate(QStringLiteral("[...document.getElementsByTagName(document.firstChild.data)]"
                                   "  .filter(b => b.hasAttribute('marked'))"
                                   "  .map(b => b.getAttribute('n'))"))
        .toStringList();
  }

  // The context menu, opened by `open`; null if none opened within 30 s.
  QMenu* Menu(const std::function<void()>& open) {
    open();
    QMenu* menu = nullptr;
    (void)QTest::qWaitFor(
        [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, 30000);
    return menu;
  }
  static QAction* Item(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions())
      if (action->text() == text) return action;
    return nullptr;
  }

  // A key and what the reader then has: where the focus is, the popups on show (a text each
  // holds, the first opened first) and the posts marked as one poster's.
  struct TKeyStep {
    const char* What;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    QString Focus;
    QStringList Popups;
    QStringList Marked;
  };
  void Press(const TKeyStep& step) {
    QTest::keyClick(PageWidget(), step.Key, step.Modifiers);
    EXPECT_TRUE(FocusReaches(step.Focus)) << step.What;
    const QStringList shown = PopupTexts(*Page());
    EXPECT_EQ(shown.size(), step.Popups.size()) << step.What;
    for (qsizetype i = 0; i < std::min(shown.size(), step.Popups.size()); ++i)
      EXPECT_TRUE(shown[i].contains(step.Popups[i])) << step.What << ": " << shown[i].toStdString();
    EXPECT_EQ(Marked(), step.Marked) << step.What;
  }

  TLocalHttpClient http_;
};

TEST_F(Keyboard, KeysReachEveryToolAndDoWhatTheMouseDoes) {
  Show(Thread(), QStringLiteral("(2)"));
  const QString count = Text(u"返信 2 件"), idPlace1 = Text(u"この ID の 2 件中 1 件目"),
                idPlace2 = Text(u"この ID の 2 件中 2 件目");
  const QString post1 = Text(u"本文 1"), post2 = Text(u"本文 2");
  const Qt::KeyboardModifiers none, shift = Qt::ShiftModifier;
  const TKeyStep steps[] = {
      {"Tab from the top reaches post 1's reply count", Qt::Key_Tab, none, count, {}, {}},
      {"Tab reaches post 1's ID place", Qt::Key_Tab, none, idPlace1, {}, {}},
      {"Enter on it marks the ID's posts", Qt::Key_Return, none, idPlace1, {}, {"1", "2"}},
      {"Space on it takes the marks away", Qt::Key_Space, none, idPlace1, {}, {}},
      {"Shift+Tab comes back to the count", Qt::Key_Tab, shift, count, {}, {}},
      {"Shift+Enter on the count opens the replies' popup, the focus in it",
       Qt::Key_Return,
       shift,
       QStringLiteral("posts in popup 1"),
       {post2},
       {}},
      {"Tab reaches the ID place of the post in the popup",
       Qt::Key_Tab,
       none,
       idPlace2 + " in popup 1",
       {post2},
       {}},
      {"Tab reaches the reference in the popup",
       Qt::Key_Tab,
       none,
       QStringLiteral("ref in popup 1"),
       {post2},
       {}},
      {"Shift+Enter on it opens its own popup",
       Qt::Key_Return,
       shift,
       QStringLiteral("posts in popup 2"),
       {post2, post1},
       {}},
      {"Escape closes the innermost popup, the focus back on its reference",
       Qt::Key_Escape,
       none,
       QStringLiteral("ref in popup 1"),
       {post2},
       {}},
      {"Escape closes the first, the focus back on the count", Qt::Key_Escape, none, count, {}, {}},
      {"Enter on the count goes to the first reply",
       Qt::Key_Return,
       none,
       QStringLiteral("post 2"),
       {},
       {}},
  };
  for (const TKeyStep& step : steps) Press(step);
}

TEST_F(Keyboard, APopupOpenedByKeyStaysWhileThePointerComesAndGoes) {
  Show(Thread(), QStringLiteral("(2)"));
  Evaluate(QStringLiteral("document.getElementById('ref').focus()"));
  QTest::keyClick(PageWidget(), Qt::Key_Return, Qt::ShiftModifier);
  ASSERT_TRUE(FocusReaches(QStringLiteral("posts in popup 1")));
  // Over the page away from the reference: a popup opened by the pointer would close.
  QTest::mouseMove(PageWidget(), ElementGeometry(*Page(), QStringLiteral("#p3")).center());
  QTest::qWait(600);  // longer than popups wait for the pointer to come back
  EXPECT_EQ(PopupTexts(*Page()).size(), 1);
  EXPECT_EQ(Focus(), QStringLiteral("posts in popup 1"));
  // Escape still closes it.
  QTest::keyClick(PageWidget(), Qt::Key_Escape);
  ASSERT_TRUE(FocusReaches(QStringLiteral("ref")));
  EXPECT_TRUE(PopupTexts(*Page()).isEmpty());
}

TEST_F(Keyboard, TheContextMenuCopiesOnePostAndOpensAReferencesPopup) {
  Show(Thread(), QStringLiteral("(2)"));
  struct TCase {
    const char* What;
    std::function<void()> Open;
    QString Copied;
    bool OffersPopup;
  };
  const TCase cases[] = {
      {"by the pointer over post 3's text",
       [&] {
         QTest::mouseClick(PageWidget(), Qt::RightButton, {},
                           ElementGeometry(*Page(), QStringLiteral("#p3")).center());
       },
       Text(u"3 : name[sage] 2006/08/07 ID:bbbb2222\n\n>>1 本文 3"), false},
      {"by its key with the focus on post 2's reference",
       [&] {
         Evaluate(QStringLiteral("document.getElementById('ref').focus()"));
         QTest::keyClick(PageWidget(), Qt::Key_Menu);
       },
       Text(u"2 : name[sage] 2006/08/07 ID:aaaa1111\n\n>>1 本文 2"), true},
  };
  for (const TCase& c : cases) {
    QGuiApplication::clipboard()->clear();
    QMenu* menu = Menu(c.Open);
    ASSERT_NE(menu, nullptr) << c.What;
    EXPECT_EQ(Item(menu, Text(u"ポップアップを表示")) != nullptr, c.OffersPopup) << c.What;
    QAction* copy = Item(menu, Text(u"このレスをコピー"));
    ASSERT_NE(copy, nullptr) << c.What;
    copy->trigger();
    menu->close();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), c.Copied) << c.What;
  }

  QMenu* menu = Menu([&] {
    Evaluate(QStringLiteral("document.getElementById('ref').focus()"));
    QTest::keyClick(PageWidget(), Qt::Key_Menu);
  });
  ASSERT_NE(menu, nullptr);
  QAction* popup = Item(menu, Text(u"ポップアップを表示"));
  ASSERT_NE(popup, nullptr);
  popup->trigger();
  menu->close();
  EXPECT_TRUE(FocusReaches(QStringLiteral("posts in popup 1")));
  EXPECT_TRUE(PopupText(*Page()).contains(Text(u"本文 1")));

  // A hidden post shows only its line: nothing of it to copy.
  QTest::keyClick(PageWidget(), Qt::Key_Escape);
  ASSERT_TRUE(FocusReaches(QStringLiteral("ref")));
  browser_.Hiding().HideId("bbbb2222");
  const QString block =
      QStringLiteral("document.getElementsByTagName(document.firstChild.data)[2]");
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return Evaluate(block + QStringLiteral(".hasAttribute('veiled')")).toBool(); }, 30000));
  menu = Menu([&] {
    QTest::mouseClick(PageWidget(), Qt::RightButton, {}, GeometryOf(*Page(), block).center());
  });
  ASSERT_NE(menu, nullptr);
  QAction* copy = Item(menu, Text(u"このレスをコピー"));
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->isEnabled());
  menu->close();
}

TEST_F(Keyboard, EscapeInTheFindBarGivesTheKeysBackToThePageWhereTheyWere) {
  Show(Thread(), QStringLiteral("(2)"));
  QTest::keyClick(PageWidget(), Qt::Key_F, Qt::ControlModifier);
  QLineEdit* box = nullptr;
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return (box = qobject_cast<QLineEdit*>(QApplication::focusWidget())) != nullptr; },
      30000));
  QTest::keyClick(box, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([&] { return PageWidget()->hasFocus(); }, 30000));
  EXPECT_TRUE(FocusReaches(QStringLiteral("body")));
  // The keys go on from the top of the page, not from an element the bar's closing picked.
  QTest::keyClick(PageWidget(), Qt::Key_Tab);
  EXPECT_TRUE(FocusReaches(Text(u"返信 2 件")));
}

TEST_F(Keyboard, NoPostHidesTheFocusMark) {
  // Post 1 turns every outline off, by its own style sheet and on its link by its own style.
  const std::string hiding =
      "<style>*,:focus,:focus-visible{outline:none!important}</style>"
      R"(<a id="styled" href="http://127.0.0.1:9/" style="outline:0 none!important;)"
      R"(outline-offset:-40px!important">x</a>)";
  Show(Post("aaaa1111", hiding + Body(1)) +
           Post("aaaa1111", R"(<a id="ref" href="#">&gt;&gt;1</a> &gt;&gt;1 )" + Body(2)),
       QStringLiteral("(1)"));
  const QString outline = QStringLiteral(
      "(() => { let e = document.activeElement;"
      "  while (e.shadowRoot && e.shadowRoot.activeElement) e = e.shadowRoot.activeElement;"
      "  const s = getComputedStyle(e);"
      "  return [s.outlineStyle, s.outlineWidth, s.outlineOffset].join(' '); })()");
  // The page's document takes the focus from the reader's click (before the top of the first
  // post, so that Tab goes on from there); the keys after it show the mark.
  QTest::mouseClick(PageWidget(), Qt::LeftButton, {}, {2, 2});
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return Evaluate(QStringLiteral("document.hasFocus()")).toBool(); }, 30000));
  const QString reached[] = {Text(u"返信 1 件"),       Text(u"この ID の 2 件中 1 件目"),
                             QStringLiteral("styled"), Text(u"この ID の 2 件中 2 件目"),
                             QStringLiteral("ref"),    QStringLiteral(">>1")};
  for (const QString& element : reached) {
    QTest::keyClick(PageWidget(), Qt::Key_Tab);
    ASSERT_TRUE(FocusReaches(element));
    EXPECT_EQ(Evaluate(outline).toString(), QStringLiteral("solid 2px 1px"))
        << element.toStdString();
  }
}

}  // namespace

TEST_F(Keyboard, AHiddenPostsLineIsReachedByTabAndShownByEnter) {
  Show(Thread(), QStringLiteral("(2)"));
  browser_.Hiding().HideId("bbbb2222");
  const QString block =
      QStringLiteral("document.getElementsByTagName(document.firstChild.data)[2]");
  const auto veiled = [&] {
    return Evaluate(block + QStringLiteral(".hasAttribute('veiled')")).toBool();
  };
  ASSERT_TRUE(QTest::qWaitFor(veiled, 30000));
  Evaluate(QStringLiteral("document.getElementById('ref').focus()"));
  QTest::keyClick(PageWidget(), Qt::Key_Tab);
  ASSERT_TRUE(FocusReaches(QStringLiteral("line")));
  QTest::keyClick(PageWidget(), Qt::Key_Return);
  EXPECT_TRUE(FocusReaches(QStringLiteral("post 3")));
  EXPECT_FALSE(veiled());
  // Its own text is drawn again.
  EXPECT_TRUE(Evaluate(QStringLiteral("document.getElementById('p3').getClientRects().length > 0"))
                  .toBool());
}
