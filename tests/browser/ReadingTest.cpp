// What a reader does with the page, on the real engine: nothing the page does by itself takes
// the view away, reply references lead to their post, other links go to the desktop, the
// context menu, find and zoom work, and nothing a post shows is cut off.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWheelEvent>
#include <string>
#include <utility>
#include <vector>

#include "PageProbe.h"
#include "RealView.h"
#include "ReferenceProbe.h"

namespace {

const char ThreadAddress[] = "http://127.0.0.1:8080/news4vip/dat/1154557058.dat";

// Builds one line of a thread file, its fields parted by "<>". The body goes in as it is, so tests
// can put markup in it, and Japanese text has to be passed through Cp932 first. A post's number is
// its place in the file, which is why tests build files by counting calls from 1.
std::string Post(std::string_view body) {
  return "name<>sage<>2006/08/07<>" + std::string(body) + "\n";
}

// Tests load a page with View, send real Qt input to the widget that takes it, and then read the
// outcome back through scripts or the page object. The engine answers in its own time, so outcomes
// are mostly polled with qWaitFor rather than read once after the input.
class Reading : public RealView {
 protected:
  // The address has to be set before a test loads its page, since links are resolved against it.
  // The window must be active or widgets in it can't hold the keyboard focus. EXPECT is used
  // because a fatal ASSERT returns from its function, which a constructor doesn't allow.
  Reading() {
    browser_.SetThreadAddress(ThreadAddress);
    browser_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&browser_));
  }

  // The view hands its input to an inner widget, its focus proxy, so synthetic events must go
  // there and not to the view. It is looked up on each call, so no test holds on to a pointer
  // across page loads.
  QWidget* PageWidget() { return browser_.findChild<QWebEngineView*>()->focusProxy(); }

  QVariant Evaluate(const QString& script) { return EvaluateInPage(*Page(), script); }
  QRect Geometry(const QString& selector) { return ElementGeometry(*Page(), selector); }
  // Only the vertical position counts, and the whole element must fit. QRect's bottom is top +
  // height - 1: in a view 600 high, an element at 580 that is 20 high has its bottom at 599 and is
  // on screen. An element that isn't found has no valid rectangle and counts as off screen.
  bool OnScreen(const QString& selector) {
    const QRect rect = Geometry(selector);
    return rect.isValid() && rect.top() >= 0 && rect.bottom() < PageWidget()->height();
  }

  // The element's centre must already be within the view, as this doesn't scroll to it. A failed
  // ASSERT returns only from this helper, not from the test, so the loops that click case after
  // case check HasFatalFailure() before they go on.
  void Click(const QString& selector, Qt::MouseButton button = Qt::LeftButton) {
    const QRect rect = Geometry(selector);
    ASSERT_TRUE(rect.isValid() && PageWidget()->rect().contains(rect.center())) << rect.top();
    QTest::mouseClick(PageWidget(), button, {}, rect.center());
  }

  // Opens the find bar by its key: its box, once it has the focus (none within 30 s).
  QLineEdit* OpenFindBar() {
    // The key goes to the page and not to the window, so this also needs the shortcut to work
    // while the page has the keyboard.
    QTest::keyClick(PageWidget(), Qt::Key_F, Qt::ControlModifier);
    auto* text = browser_.findChild<QLineEdit*>();
    return text && QTest::qWaitFor([&] { return text->hasFocus(); }, 30000) ? text : nullptr;
  }

  // Whether the find bar's count reads `expected` (or only starts so, `whole` false) within
  // 30 s.
  bool Counted(std::u16string_view expected, bool whole = true) {
    // Looks through all visible labels on each poll, so it doesn't depend on which label holds the
    // count. It tests a state and not a change: a count that already reads as expected passes at
    // once. Callers pass `whole` as false where the total is known but the position of the current
    // match is not being tested.
    return QTest::qWaitFor(
        [&] {
          for (const QLabel* label : browser_.findChildren<QLabel*>())
            if (label->isVisible() && (whole ? label->text() == Text(expected)
                                             : label->text().startsWith(Text(expected))))
              return true;
          return false;
        },
        30000);
  }

  // Starts the view command on a page of 10,000 long posts; the still of its first screen shown
  // while the rest loads, or null if the load (noted by `finished`) ended before one showed.
  QLabel* StartBigLoad(const QSignalSpy& finished) {
    // The thread is kept in the fixture and not in a local, because this returns while the page is
    // still loading from it.
    bigThread_.Body = ThreadFile(10000, std::u16string(160, u'あ'));
    ViewThread("1154557058", bigThread_, browser_);
    QLabel* still = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
          // The still is told apart from other labels by the page being hidden while it shows. The
          // end of the load also stops the wait, so a load too quick to show a still gives null at
          // once instead of after 120 s.
          for (QLabel* label : browser_.findChildren<QLabel*>())
            if (label->isVisible() && !Page()->isVisible()) still = label;
          return still || !finished.empty();
        },
        120000);
    return shown ? still : nullptr;
  }

  void ScrollToTop() {
    // Scrolls again on each poll, because a scroll still under way or posts being laid out can
    // move the page after a single call. The position is read from the page object, which learns
    // of the script's scroll a little later.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          Evaluate(QStringLiteral("window.scrollTo(0, 0)"));
          return Page()->scrollPosition().y() == 0;
        },
        30000));
  }

  // Used by StartBigLoad; it has to last for as long as the load may run.
  TLocalHttpClient bigThread_;
};

TEST_F(Reading, PageRefreshDoesNotTakeTheViewAway) {
  // Both refreshes point at this server, so a request that got through would show up in its paths.
  // The recorder on the profile sees requests as the page makes them, which tells "asked for and
  // blocked" apart from "never asked for".
  TRecordingServer server;
  TRequestRecorder requests(*Page()->profile());
  // The frame's refresh, a second later than the page's own, shows that the page's has been
  // decided on by the time it is asked for.
  TLocalHttpClient http{
      {},
      Post(R"(<meta http-equiv="refresh" content="0;url=)" + server.Address("/away") + "\">") +
          Post(R"(<iframe srcdoc="<meta http-equiv='refresh' content='1;url=)" +
               server.Address("/frame") + R"('>"></iframe>)") +
          Post(Cp932(u"残る"))};
  View(http);
  const QUrl address = Page()->url();
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return !requests.Matching(QStringLiteral("/frame")).empty(); }, 30000));
  // Asked for, and blocked like every request but the document's own.
  EXPECT_TRUE(server.Paths.empty()) << server.Paths.join(' ').toStdString();
  // An unchanged address alone could go with an emptied page, so the text of the last post is
  // looked for as well.
  EXPECT_EQ(Page()->url(), address);
  EXPECT_TRUE(Html().contains(Text(u"残る")));
}

// Link is put into a post as raw bytes, so text beyond ASCII must be written in the thread file's
// encoding, as the full-width case does.
struct TReferenceCase {
  const char* Name;
  const char* Link;
};

// The references stand in post 2 and their target is post 250 of 400: far enough down to be off
// screen at the start, with enough posts after it that it can be scrolled right up to the top of
// the view.
TEST_F(Reading, ReplyReferenceBringsItsPostOnScreen) {
  // The full-width case links to an unrelated address, so only its text can lead to the post. Its
  // literal is split before 250 because a hex escape takes in every hex digit that follows it, and
  // the digits would otherwise become part of the last escape.
  const std::vector<TReferenceCase> cases{
      {"fragment", R"(<a href="#r250">&gt;&gt;250</a>)"},
      {"other thread's address in a new window",
       R"(<a href="../1154557058/250" target="_blank">&gt;&gt;250</a>)"},
      {"full-width",
       "<a href=\"http://127.0.0.1:9/\">\x81\x84\x81\x84"
       "250</a>"},
      {"range", R"(<a href="#r250">&gt;&gt;250-252</a>)"},
      {"single", R"(<a href="#r250">&gt;250</a>)"},
  };
  TUrlHandlerDouble desktop;
  std::string file;
  for (int i = 1; i <= 400; ++i) {
    std::string body = Cp932(u"本文 ") + std::to_string(i);
    if (i == 2)
      for (std::size_t c = 0; c < cases.size(); ++c)
        body += "<span id=\"ref" + std::to_string(c) + "\">" + cases[c].Link + "</span><br>";
    // These two elements measure the mark: "target" is in the last line of post 250, and "after"
    // replaces the whole body of post 251, where the mark must not reach.
    if (i == 250) body += "<b id=\"target\">250</b>";
    if (i == 251) body = "<b id=\"after\">251</b>";
    file += Post(body);
  }
  TLocalHttpClient http{{}, file};
  View(http);
  const QUrl address = Page()->url();
  for (std::size_t c = 0; c < cases.size(); ++c) {
    SCOPED_TRACE(cases[c].Name);
    // Each case starts from the top with the target off screen; otherwise the jump made by the
    // case before it would let a reference that does nothing pass.
    ScrollToTop();
    ASSERT_FALSE(OnScreen(QStringLiteral("#target")));
    // Has to come before the click, so that the mark the click brings about is noted.
    NoteMarks(*Page());
    Click(QStringLiteral("#ref%1 a").arg(c));
    ASSERT_FALSE(HasFatalFailure());
    // The post's first line at the top of the view, and the post marked where it ended up:
    // the mark covers the post's last line, and ends before the next post.
    const QList<std::pair<double, double>> rects =
        MarkedAtTop(*Page(), {QStringLiteral("#target"), QStringLiteral("#after")});
    // The first pair is the mark's top and bottom, and the next two belong to the selectors in the
    // order given. A mark from 0 to 40 with the target from 20 to 38 and the next post's text at
    // 60 passes; a mark that starts at 8 or lower down the view does not.
    ASSERT_TRUE(!rects.empty() && qAbs(rects[0].first) < 8)
        << (rects.empty() ? "no post marked" : "the marked post is not at the top of the view");
    const auto [top, bottom] = rects[0];
    EXPECT_LE(top, rects[1].first);
    EXPECT_GE(bottom, rects[1].second);
    EXPECT_LT(bottom, rects[2].first);
  }
  // Following a reference to a post on the page leaves no trace in the address, not even a
  // fragment, and hands nothing to the desktop.
  EXPECT_EQ(Page()->url(), address);
  EXPECT_TRUE(desktop.Opened.empty()) << desktop.Opened.join(' ').toStdString();
}

TEST_F(Reading, KeysGoOnFromTheFollowedPostAndComeBackToTheReference) {
  std::string file;
  for (int i = 1; i <= 300; ++i)
    file += Post(i == 2     ? R"(<a id="ref" href="#r250">&gt;&gt;250</a>)"
                 : i == 250 ? R"(<a id="next" href="http://127.0.0.1:9/">next</a>)"
                            : Cp932(u"本文 ") + std::to_string(i));
  TLocalHttpClient http{{}, file};
  View(http);
  // The widget needs the Qt focus for key events to count as typing in the page; the script below
  // then puts the focus within the page on the reference, with no click that would follow it.
  PageWidget()->setFocus();
  // Names the focused element by its id, else by the post number in its "n" attribute, else by its
  // tag. Post 250 has a number and no id, so it reads "post 250", while the link inside it reads
  // "next".
  const QString focused = QStringLiteral(
      "(() => { const e = document.activeElement;"
      "  return e.id || (e.getAttribute('n') ? 'post ' + e.getAttribute('n') : e.localName); })()");
  Evaluate(QStringLiteral("document.getElementById('ref').focus()"));
  ASSERT_EQ(Evaluate(focused).toString(), QStringLiteral("ref"));
  const std::pair<const char*, QString> steps[] = {
      {"Enter follows the reference", QStringLiteral("post 250")},
      {"Tab goes on from the post", QStringLiteral("next")},
      {"Alt+Left comes back to the reference", QStringLiteral("ref")},
  };
  const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
      {Qt::Key_Return, {}}, {Qt::Key_Tab, {}}, {Qt::Key_Left, Qt::AltModifier}};
  // Each key acts from where the one before it left the focus, so the loop waits for that focus
  // before it sends the next key.
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    QTest::keyClick(PageWidget(), keys[i].first, keys[i].second);
    QString now;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          now = Evaluate(focused).toString();
          return now == steps[i].second;
        },
        30000))
        << steps[i].first << ": the focus is on " << now.toStdString();
  }
  // Coming back has to scroll as well as move the focus: the reference is in post 2, out of sight
  // from post 250.
  EXPECT_TRUE(OnScreen(QStringLiteral("#ref")));
}

TEST_F(Reading, HoverOnAReplyReferenceShowsThePost) {
  TLocalHttpClient http{{},
                        Post(Cp932(u"一つ目の本文")) +
                            Post(R"(<a id="ref" href="#r1">&gt;&gt;1</a><br><br><br><br>)" +
                                 std::string("<span id=\"away\">x</span>"))};
  View(http);
  // Taken before the pointer moves, so that the text with the popup open can be compared with the
  // text without it.
  const QString before = PlainText();
  ASSERT_TRUE(PopupText(*Page()).isEmpty());
  QTest::mouseMove(PageWidget(), Geometry(QStringLiteral("#ref")).center());
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return PopupText(*Page()) == Text(u"1 : name[sage] 2006/08/07一つ目の本文"); }, 30000))
      << PopupText(*Page()).toStdString();
  // Beside the page: the page's own text, as selected, stays as written.
  EXPECT_EQ(PlainText(), before);
  // The line breaks in the second post put this element well below the reference, so the pointer
  // really leaves the link.
  QTest::mouseMove(PageWidget(), Geometry(QStringLiteral("#away")).center());
  EXPECT_TRUE(QTest::qWaitFor([&] { return PopupText(*Page()).isEmpty(); }, 30000));
}

// Opened is the full address the desktop must be given, after Link has been resolved against the
// page's address.
struct TLinkCase {
  const char* Name;
  const char* Link;
  const char* Opened;
};

// The page has two posts, so the reference to post 9 finds no target and has to be opened like an
// ordinary link. "//example.org/x" has no scheme of its own and takes http from the page.
TEST_F(Reading, OtherLinksOpenOnTheDesktopAndTheThreadStays) {
  const std::vector<TLinkCase> cases{
      {"absolute", R"(<a href="http://example.com/a?b=c">x</a>)", "http://example.com/a?b=c"},
      {"relative, new window", R"(<a href="../1154557058/1" target="_blank">x</a>)",
       "http://127.0.0.1:8080/news4vip/1154557058/1"},
      {"from the root", R"(<a href="/test/read.cgi/news4vip/1/">x</a>)",
       "http://127.0.0.1:8080/test/read.cgi/news4vip/1/"},
      {"other host", R"(<a href="//example.org/x">x</a>)", "http://example.org/x"},
      {"mail", R"(<a href="mailto:sage@example.com">x</a>)", "mailto:sage@example.com"},
      {"reference to a post the page lacks",
       R"(<a href="/test/read.cgi/news4vip/1/9">&gt;&gt;9</a>)",
       "http://127.0.0.1:8080/test/read.cgi/news4vip/1/9"},
  };
  std::string body;
  for (std::size_t c = 0; c < cases.size(); ++c)
    body += "<span id=\"link" + std::to_string(c) + "\">" + cases[c].Link + "</span><br>";
  TLocalHttpClient http{{}, Post(body) + Post("stays")};
  View(http);
  const QUrl address = Page()->url();
  TUrlHandlerDouble desktop;
  for (std::size_t c = 0; c < cases.size(); ++c) {
    SCOPED_TRACE(cases[c].Name);
    // Cleared for each case, and the whole list is compared below, so an address left from the
    // last click or opened twice by then fails the test.
    desktop.Opened.clear();
    Click(QStringLiteral("#link%1 a").arg(c));
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !desktop.Opened.empty(); }, 30000));
    EXPECT_EQ(desktop.Opened, QStringList{QString::fromLatin1(cases[c].Opened)});
  }
  EXPECT_EQ(Page()->url(), address);
  EXPECT_TRUE(Html().contains(QStringLiteral("stays")));
}

TEST_F(Reading, BaseInAPostLeavesOtherPostsLinksAlone) {
  TLocalHttpClient http{{},
                        Post(R"(<base href="http://127.0.0.1:9/elsewhere/">)") +
                            Post(R"(<a id="link" href="../1154557058/1">x</a>)")};
  View(http);
  TUrlHandlerDouble desktop;
  Click(QStringLiteral("#link"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return !desktop.Opened.empty(); }, 30000));
  EXPECT_EQ(desktop.Opened,
            QStringList{QStringLiteral("http://127.0.0.1:8080/news4vip/1154557058/1")});
}

TEST_F(Reading, LinkToAPlaceInThePageStaysInThePage) {
  TLocalHttpClient http{{}, Post(R"(<a id="link" href="#r9">&gt;&gt;9</a>)") + Post("stays")};
  View(http);
  const QUrl address = Page()->url();
  TUrlHandlerDouble desktop;
  Click(QStringLiteral("#link"));
  // The page has no post 9, so nothing moves to it, and the fragment joining the address is the
  // sign that the click was handled. It is then taken off to compare the rest.
  ASSERT_TRUE(QTest::qWaitFor([&] { return Page()->url().hasFragment(); }, 30000));
  EXPECT_EQ(Page()->url().adjusted(QUrl::RemoveFragment), address);
  EXPECT_TRUE(desktop.Opened.empty());
  EXPECT_TRUE(Html().contains(QStringLiteral("stays")));
}

TEST_F(Reading, ContextMenuHoldsWhatWorks) {
  TLocalHttpClient http{{},
                        Post(R"(<a id="link" href="../1154557058/5">link</a>)") +
                            Post("<span id=\"text\">text</span>")};
  View(http);
  // The menu is found as the application's active popup, and polled for because it may open some
  // time after the click. It gives null if none opens, which callers check before they use it.
  const auto menuAt = [&](const QString& selector) {
    QMenu* menu = nullptr;
    const QRect rect = Geometry(selector);
    QTest::mouseClick(PageWidget(), Qt::RightButton, {}, rect.center());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }, 30000));
    return menu;
  };
  const auto entries = [](QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
      if (!action->isSeparator()) texts << action->text();
    return texts;
  };

  QMenu* menu = menuAt(QStringLiteral("#text"));
  ASSERT_TRUE(menu);
  // Then, over a post, the post's copy and the ways to hide posts.
  const QStringList postItems{Text(u"このレスをコピー"),
                              Text(u"このIDを非表示"),
                              Text(u"この名前を非表示"),
                              Text(u"語句で非表示…"),
                              Text(u"非表示の投稿への返信も非表示"),
                              Text(u"非表示の一覧…")};
  EXPECT_EQ(entries(menu), QStringList({Text(u"コピー"), Text(u"すべて選択")}) + postItems);
  // Nothing is selected yet, so copying is disabled. The second entry is then triggered to select
  // everything, which is what enables the first one in the next menu.
  EXPECT_FALSE(menu->actions()[0]->isEnabled());
  menu->actions()[1]->trigger();
  // Closed before the next right click; otherwise menuAt could find this menu still open and
  // return it.
  menu->close();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Page()->hasSelection(); }, 30000));

  menu = menuAt(QStringLiteral("#link"));
  ASSERT_TRUE(menu);
  EXPECT_EQ(entries(menu),
            QStringList({Text(u"コピー"), Text(u"すべて選択"), Text(u"リンクのアドレスをコピー")}) +
                postItems);
  EXPECT_TRUE(menu->actions()[0]->isEnabled());
  // Picked by its text, as its place depends on which other entries are there. The clipboard must
  // get the full address and not the relative one written in the post.
  for (QAction* action : menu->actions())
    if (action->text() == Text(u"リンクのアドレスをコピー")) action->trigger();
  menu->close();
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QStringLiteral("http://127.0.0.1:8080/news4vip/1154557058/5"));
}

TEST_F(Reading, FindCountsPostsNotDrawnYet) {
  std::string file;
  // Two of the three matches are in the last two posts, so a count of 3 needs the far end of the
  // page to be searched, drawn or not.
  for (int i = 1; i <= 3000; ++i)
    file += Post(Cp932(i == 2 || i == 2999 || i == 3000 ? u"探し物" : u"本文"));
  TLocalHttpClient http{{}, file};
  View(http, 120000);
  QLineEdit* text = OpenFindBar();
  ASSERT_TRUE(text) << "the find bar's box did not take the focus";
  // Typed as Japanese is typed: committed by the input method.
  QInputMethodEvent typed;
  typed.setCommitString(Text(u"探し物"));
  QApplication::sendEvent(text, &typed);
  EXPECT_TRUE(Counted(u"3 件中 1 件目"));
  QTest::keyClick(text, Qt::Key_Return);
  EXPECT_TRUE(Counted(u"3 件中 2 件目"));
  QTest::keyClick(text, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_TRUE(Counted(u"3 件中 1 件目"));
  // Going back from the first match wraps round to the last, in post 3000, which is why the page
  // has to scroll far down below.
  QTest::keyClick(text, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_TRUE(Counted(u"3 件中 3 件目"));
  // The match, far down the page, is brought on screen.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Page()->scrollPosition().y() > 1000; }, 30000));
  QTest::keyClick(text, Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !text->isVisible(); }, 30000));
}

TEST_F(Reading, FindKeysWorkFromAnywhereInTheWindow) {
  std::string file;
  // Every 50th post matches, so 200 posts hold 4 matches.
  for (int i = 1; i <= 200; ++i) file += Post(i % 50 == 0 ? "needle" : "hay");
  TLocalHttpClient http{{}, file};
  View(http);
  QLineEdit* text = OpenFindBar();
  ASSERT_TRUE(text) << "the find bar's box did not take the focus";
  QTest::keyClicks(text, QStringLiteral("needle"));
  EXPECT_TRUE(Counted(u"4 件中 1 件目"));
  // From the page, as after a click on it.
  PageWidget()->setFocus(Qt::MouseFocusReason);
  // The focus must have left the find bar's box, or the F3 presses below would not show that the
  // keys work from the page.
  ASSERT_TRUE(QTest::qWaitFor([&] { return PageWidget()->hasFocus(); }, 30000));
  QTest::keyClick(PageWidget(), Qt::Key_F3);
  EXPECT_TRUE(Counted(u"4 件中 2 件目"));
  QTest::keyClick(PageWidget(), Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_TRUE(Counted(u"4 件中 1 件目"));
  QTest::keyClick(PageWidget(), Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !text->isVisible(); }, 30000));
  // Open again, the bar counts its text again at once.
  QTest::keyClick(PageWidget(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(Counted(u"4 件中 ", false));
  // A new page is counted afresh.
  file.clear();
  // Now every 100th post matches, which makes 2. The bar is still open and nothing is typed, so
  // the count can only go from 4 to 2 if the new page is searched by itself.
  for (int i = 1; i <= 200; ++i) file += Post(i % 100 == 0 ? "needle" : "hay");
  http.Body = file;
  View(http);
  EXPECT_TRUE(Counted(u"2 件中 ", false));
}

TEST_F(Reading, SmallWheelTurnsAddUpToAZoomStep) {
  TLocalHttpClient http{{}, Post("zoom")};
  View(http);
  // Sends a turn with Ctrl held, in eighths of a degree as Qt counts them, where 120 is one notch
  // of an ordinary wheel. The zoom steps met here are 1.0, 1.1 and 1.25.
  const auto turn = [&](int delta) {
    const QPoint middle = PageWidget()->rect().center();
    QWheelEvent wheel(middle, PageWidget()->mapToGlobal(middle), {}, {0, delta}, Qt::NoButton,
                      Qt::ControlModifier, Qt::ScrollUpdate, false);
    QApplication::sendEvent(PageWidget(), &wheel);
  };
  // A touchpad's turns of 40: three make a notch.
  for (int i = 0; i < 3; ++i) turn(40);
  EXPECT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(Page()->zoomFactor(), 1.1); }, 30000));
  turn(60);
  turn(60);
  EXPECT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(Page()->zoomFactor(), 1.25); }, 30000));
  // Half a notch back, then a whole one: one step out.
  turn(-60);
  // Together the two turns make -180: one whole notch out, from 1.25 to 1.1, with -60 left over,
  // too little for a second step.
  turn(-120);
  EXPECT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(Page()->zoomFactor(), 1.1); }, 30000));
}

TEST_F(Reading, PopupStaysInsideTheViewAndShowsARange) {
  std::string file;
  // The reference's own address is just "#", so the popup has to take its range from the text.
  // Post 4 is made taller with line breaks, so the popup needs more room.
  for (int i = 1; i <= 40; ++i)
    file += Post(i == 40 ? std::string(R"(<a id="ref" href="#">&gt;&gt;3-5</a>)")
                         : "body " + std::to_string(i) + (i == 4 ? Repeated("<br>", 5) : ""));
  TLocalHttpClient http{{}, file};
  View(http);
  // The reference on the last line of the view, with no room below it.
  QRect link;
  // Waits until the link is at the same place in two polls running, since posts drawn late can
  // still move it. The exchange stores the new rectangle and gives back the last one; that starts
  // out invalid, so the first poll can't pass.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        Evaluate(QStringLiteral("window.scrollTo(0, document.scrollingElement.scrollHeight)"));
        const QRect previous = std::exchange(link, Geometry(QStringLiteral("#ref")));
        return link.isValid() && link == previous && PageWidget()->rect().contains(link);
      },
      30000));
  QTest::mouseMove(PageWidget(), link.center());
  QString text;
  EXPECT_TRUE(QTest::qWaitFor([&] { return !(text = PopupText(*Page())).isEmpty(); }, 30000));
  for (int post : {3, 4, 5})
    EXPECT_TRUE(text.contains(QStringLiteral("body %1").arg(post))) << text.toStdString();
  // Post 6 must be missing, which shows that the range ends at 5.
  EXPECT_FALSE(text.contains(QStringLiteral("body 6"))) << text.toStdString();
  const QVariantList popup = PopupBox(*Page());
  ASSERT_EQ(popup.size(), 3);
  EXPECT_GE(popup[0].toDouble(), 0);
  EXPECT_LE(popup[1].toDouble(), popup[2].toDouble());
  // The popup's edge is a fraction from the page while the link's top is a whole number, so 1 is
  // added to allow for rounding.
  EXPECT_LT(popup[1].toDouble(), link.top() + 1) << "the popup should be above the link";
}

TEST_F(Reading, ZoomStaysForTheNextPage) {
  TLocalHttpClient http{{}, Post("zoom")};
  View(http);
  QTest::keyClick(PageWidget(), Qt::Key_Plus, Qt::ControlModifier);
  QTest::keyClick(PageWidget(), Qt::Key_Plus, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(Page()->zoomFactor(), 1.25); }, 30000));
  View(http);
  // The page itself is drawn larger, not only the factor kept.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return qFuzzyCompare(Evaluate(QStringLiteral("devicePixelRatio")).toDouble(), 1.25); },
      30000));
  QTest::keyClick(PageWidget(), Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(Page()->zoomFactor(), 1.1); }, 30000));
  QTest::keyClick(PageWidget(), Qt::Key_0, Qt::ControlModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(Page()->zoomFactor(), 1.0); }, 30000));
  const QPoint middle = PageWidget()->rect().center();
  // One whole notch, so a single event makes a full step from 1.0 to 1.1. The load after it checks
  // that a zoom made by the wheel is kept as one made by keys is.
  QWheelEvent wheel(middle, PageWidget()->mapToGlobal(middle), {}, {0, 120}, Qt::NoButton,
                    Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(PageWidget(), &wheel);
  EXPECT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(Page()->zoomFactor(), 1.1); }, 30000));
  View(http);
  EXPECT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(Page()->zoomFactor(), 1.1); }, 30000));
}

TEST_F(Reading, ZoomLeavesNoEmptyAreaToScrollSideways) {
  std::string file;
  for (int i = 1; i <= 1000; ++i) file += Post(Cp932(u"短い本文"));
  TLocalHttpClient http{{}, file};
  View(http);
  // The last posts drawn at the first zoom, then out of sight.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        Evaluate(QStringLiteral("window.scrollTo(0, document.scrollingElement.scrollHeight)"));
        return Evaluate(QStringLiteral("innerHeight + scrollY >= "
                                       "document.scrollingElement.scrollHeight - 1"))
            .toBool();
      },
      30000));
  ScrollToTop();
  for (int step = 0; step < 3; ++step)
    QTest::keyClick(PageWidget(), Qt::Key_Plus, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([&] { return qFuzzyCompare(Page()->zoomFactor(), 1.5); }, 30000));
  // Posts far from the screen, laid out at the earlier zoom, are no wider than the view now.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        // The ratio and the width are read in one script, so a width measured before the page has
        // taken on the new zoom can't pass.
        return Evaluate(QStringLiteral("devicePixelRatio === 1.5 && "
                                       "document.scrollingElement.scrollWidth <= innerWidth"))
            .toBool();
      },
      30000))
      << Evaluate(QStringLiteral("document.scrollingElement.scrollWidth + ' ' + innerWidth"))
             .toString()
             .toStdString();
}

TEST_F(Reading, WidePostIsReachedByScrollingSideways) {
  std::string file;
  // The letters have no space between them, so they form one line that can't be broken and makes
  // the page very wide.
  for (int i = 1; i <= 200; ++i)
    file += Post(i == 150 ? std::string(5000, 'W') + "<span id=\"end\">END</span>" : "short");
  TLocalHttpClient http{{}, file};
  View(http);
  // The page is wider than the view by the post's line.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        // Scrolls the whole post into view first, because its line widens the page only once the
        // post has been laid out.
        Evaluate(QStringLiteral("document.getElementById('end').parentNode.scrollIntoView()"));
        return Evaluate(QStringLiteral("document.scrollingElement.scrollWidth > innerWidth * 10"))
            .toBool();
      },
      30000));
  // Scrolled to, down and sideways, the line's end is there to see, not clipped away (posts
  // drawn as they come near may move it again: then it is scrolled to again).
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        // Asks what is actually at the middle of the element: elementFromPoint gives nothing
        // outside the view and passes over clipped content, so a position alone isn't enough. The
        // sideways scroll must also be over ten view widths, which shows the line's far end was
        // reached.
        return Evaluate(QStringLiteral("(() => { const e = document.getElementById('end');"
                                       "e.scrollIntoView({block: 'center', inline: 'center'});"
                                       "const r = e.getBoundingClientRect();"
                                       "return scrollX > innerWidth * 10 && "
                                       "document.elementFromPoint(r.left + r.width / 2,"
                                       "r.top + r.height / 2) === e; })()"))
            .toBool();
      },
      30000));
}

TEST_F(Reading, WheelDuringALoadScrollsThePage) {
  // Set up before the load starts, so that its end can't be missed.
  QSignalSpy finished(Page(), &QWebEnginePage::loadFinished);
  QLabel* still = StartBigLoad(finished);
  ASSERT_TRUE(still) << "the page loaded before a still of it was shown";
  // The reader turns the wheel over the still of the first screen, while the rest loads.
  const QPoint middle = still->rect().center();
  // Three notches down, sent to the still and not to the page, as the still is what lies under the
  // pointer.
  QWheelEvent wheel(middle, still->mapToGlobal(middle), {}, {0, -360}, Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(still, &wheel);
  // Checked with no wait: the page has to take the still's place while the wheel event is being
  // handled.
  EXPECT_TRUE(Page()->isVisible());
  EXPECT_TRUE(QTest::qWaitFor([&] { return Page()->scrollPosition().y() > 100; }, 120000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !finished.empty(); }, 120000));
  EXPECT_TRUE(finished.first().at(0).toBool());
  // Checked again after the load, whose end must not put the page back at its top.
  EXPECT_GT(Page()->scrollPosition().y(), 100);
}

TEST_F(Reading, KeysScrollAfterAClickDuringALoad) {
  QSignalSpy finished(Page(), &QWebEnginePage::loadFinished);
  QLabel* still = StartBigLoad(finished);
  ASSERT_TRUE(still) << "the page loaded before a still of it was shown";
  // The reader clicks the still of the first screen while the rest loads, then presses End.
  QTest::mouseClick(still, Qt::LeftButton, {}, still->rect().center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !finished.empty(); }, 120000));
  ASSERT_TRUE(QApplication::focusWidget());
  // The key goes to whichever widget has the focus and not straight to the page, so the test fails
  // if the click on the still left the focus somewhere that doesn't scroll the page.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Page()->scrollPosition().y() > 10000; }, 30000))
      << Page()->scrollPosition().y();
}

}  // namespace

TEST_F(Reading, FindBringsItsMatchOnScreenWithItsPostDecorated) {
  // 10,000 posts of 97 posters, each referring to the one before; the match is in post 7000, by a
  // poster of its own, written in full-width letters and found as typed in half-width ones.
  std::string file;
  // The IDs run from poster100 to poster196, and only post 7000 has needle00, so its place among
  // its poster's posts is (1/1). Post 7001 refers back to it, which gives it a reply to count.
  for (int i = 1; i <= 10000; ++i) {
    std::string body = Cp932(u"本文");
    if (i > 1) body += " <a href=\"#\">&gt;&gt;" + std::to_string(i - 1) + "</a>";
    if (i == 7000) body += Cp932(u" <span id=\"needle\">ＺＱ針</span>");
    const std::string id = i == 7000 ? "needle00" : "poster" + std::to_string(100 + i % 97);
    file += "name<>sage<>2006/08/07 12:34:56 ID:" + id + "<>" + body + "\n";
  }
  TLocalHttpClient http{{}, file};
  View(http, 120000);
  QLineEdit* text = OpenFindBar();
  ASSERT_TRUE(text) << "the find bar's box did not take the focus";
  // The Latin letters are typed as keys and the kanji is committed by the input method; together
  // they must find the full-width spelling in the post.
  QTest::keyClicks(text, QStringLiteral("zq"));
  QInputMethodEvent typed;
  typed.setCommitString(Text(u"針"));
  QApplication::sendEvent(text, &typed);
  EXPECT_TRUE(Counted(u"1 件中 1 件目"));
  // The match selected, on screen, with its post's count of replies and its ID's place.
  const QString place = QStringLiteral("(1/1)");
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        // The label must be on screen and end less than 60 pixels above the match, so that it
        // belongs to the same post: a label ending at 310 over a match at 330 passes, one over a
        // match at 400 doesn't. Both are measured on each poll, as posts being drawn can move
        // them.
        const QRect needle = Geometry(QStringLiteral("#needle"));
        const QRect label = DrawnLabel(*Page(), place);
        return OnScreen(QStringLiteral("#needle")) && label.isValid() && label.top() >= 0 &&
               label.bottom() < needle.top() && needle.top() - label.bottom() < 60;
      },
      30000))
      << "match at " << Geometry(QStringLiteral("#needle")).top() << ", its post's place "
      << place.toStdString() << " at " << DrawnLabel(*Page(), place).top();
  // The selection holds the text as the post has it, in full-width letters, and not as it was
  // typed.
  EXPECT_EQ(Evaluate(QStringLiteral("getSelection().toString()")).toString(), Text(u"ＺＱ針"));
  // Every post's word is counted, posts not drawn yet included.
  text->selectAll();
  // The box is emptied first, since committed text is inserted into what is already there.
  QTest::keyClick(text, Qt::Key_Backspace);
  typed.setCommitString(Text(u"本文"));
  QApplication::sendEvent(text, &typed);
  EXPECT_TRUE(Counted(u"10000 件中 ", false));
}
