// The view on the real web engine, offscreen: what the view command writes is what it shows.

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <string>

#include "EOleException.h"
#include "RealView.h"
#include "WebEngineStartup.h"

namespace {

// Runs thread files held in memory through the view command and compares what the engine then
// holds: its HTML, its selected plain text, its title or what the widgets draw. Most tests go
// through View(), which returns once a load has succeeded, so Html() and PlainText() are read only
// after it. The two tests of big pages differ in whether the view is shown, which decides whether
// a still covers the load. The last tests need no fixture view: they construct TWebBrowser
// themselves, and one takes the engine down and sets it up again.
TEST_F(RealView, WrittenPiecesBecomeThePage) {
  // The empty second line still counts as a post: it gets number 2 with empty fields, so the line
  // after it becomes post 3.
  TLocalHttpClient http{{},
                        Cp932(u"名無し<>sage<>2006/08/07<>本文&amp;<br>二行目\n\n") +
                            "\x96\xBC\x96\xB3\x82\xB5<>b<>c<>d\n"};
  View(http);
  EXPECT_EQ(Html(), Text(u"<html><head></head><body>"
                         u"1 : <font color=\"forestgreen\"><b>名無し</b></font>[sage] 2006/08/07"
                         u"<p>本文&amp;<br>二行目</p><hr>"
                         u"2 : <font color=\"forestgreen\"><b></b></font>[] <p></p><hr>"
                         u"3 : <font color=\"forestgreen\"><b>名無し</b></font>[b] c<p>d</p><hr>"
                         u"</body></html>"));
  EXPECT_TRUE(PlainText().contains(Text(u"本文&\n二行目")));
}

TEST_F(RealView, WrittenScriptDoesNotRun) {
  // If the script ran it would leave three separate traces: a title, an attribute on the body and
  // written text.
  TLocalHttpClient http{
      {},
      "a<>b<>c<>before<script>document.title='ran';document.body.setAttribute('data-ran','1');"
      "document.write('SCRIPT-RAN')</script>after\n"};
  View(http);
  const QString html = Html();
  EXPECT_FALSE(html.contains("data-ran=")) << html.toStdString();
  EXPECT_FALSE(PlainText().contains("SCRIPT-RAN"));
  EXPECT_NE(Page()->title(), "ran");
  // Also proves that the page arrived; on an empty page the checks above would pass for nothing.
  EXPECT_TRUE(PlainText().contains("beforeafter"));
}

TEST_F(RealView, SecondCommandReplacesTheFirstPage) {
  TLocalHttpClient first{{}, ThreadFile(3, u"一回目")};
  View(first);
  // Without this, the first text missing later could just mean it was never shown.
  ASSERT_TRUE(PlainText().contains(Text(u"一回目 3")));

  TLocalHttpClient second{{}, ThreadFile(2, u"二回目")};
  View(second);
  const QString text = PlainText();
  EXPECT_FALSE(text.contains(Text(u"一回目")));
  EXPECT_TRUE(text.contains(Text(u"二回目 2")));
  // Two posts give two rules; a page appended to the first would have five.
  EXPECT_EQ(Html().count("<hr>"), 2);
}

TEST_F(RealView, FailedRequestLeavesABlankPage) {
  TLocalHttpClient first{{}, ThreadFile(3, u"消える")};
  View(first);
  TLocalHttpClient failing{{}, {}, true};
  // View() swallows the exception of the failed request, then still waits for a successful load,
  // here that of the blank page.
  View(failing);
  EXPECT_EQ(Html(), "<html><head></head><body></body></html>");
}

TEST_F(RealView, LargePageIsShownWhole) {
  // About 5 MB of UTF-8 page in 10,000 posts, well above what the engine takes in one piece.
  std::u16string body(160, u'あ');
  body += u"<br>終わり";
  TLocalHttpClient http{{}, ThreadFile(10000, body)};
  View(http, 120000);
  const QString html = Html();
  // Each body takes 160 * 3 + 4 + 9 = 493 bytes, 4.93 MB for 10,000 posts; the names, dates and
  // markup carry it past the limit. Counted in UTF-8 because QString's size is in UTF-16 units.
  EXPECT_GT(html.toUtf8().size(), 5'000'000);
  EXPECT_EQ(html.count("<hr>"), 10000);
  EXPECT_EQ(html.count(Text(u"あ<br>終わり ")), 10000);
  EXPECT_TRUE(html.endsWith(Text(u"あ<br>終わり 10000</p><hr></body></html>")));
  EXPECT_TRUE(html.contains(Text(u"10000 : <font color=\"forestgreen\"><b>名無しさん</b>")));
}

TEST_F(RealView, BigPageLoadsBehindAStillOfItsFirstScreen) {
  TLocalHttpClient http{{}, ThreadFile(3000, std::u16string(160, u'あ'))};
  QSignalSpy finished(Page(), &QWebEnginePage::loadFinished);
  // Called directly, since View() would return only after the load, too late to see the still.
  ViewThread("1154557058", http, browser_);
  // While it loads: a still showing text where the view is, and the live page unseen.
  bool stillSeen = false;
  QSize stillSize;
  const bool loaded = QTest::qWaitFor(
      [&] {
        for (const QLabel* still : browser_.findChildren<QLabel*>()) {
          if (!still->isVisible() || Page()->isVisible()) continue;
          const QImage image = still->pixmap().toImage();
          stillSize = image.size();
          int inked = 0;
          // Samples every second pixel both ways and counts those unlike the top left corner,
          // taken as background; a blank still would count 0.
          for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
              inked += image.pixel(x, y) != image.pixel(0, 0);
          stillSeen = inked > 1000;
        }
        return !finished.empty();
      },
      120000);
  ASSERT_TRUE(loaded);
  // Fails too if no still was ever sampled, as stillSize then keeps its invalid default.
  EXPECT_EQ(stillSize, browser_.findChild<QWebEngineView*>()->size());
  EXPECT_TRUE(finished.first().at(0).toBool());
  EXPECT_TRUE(stillSeen);
  // Loaded: the live page again.
  EXPECT_TRUE(Page()->isVisible());
  for (const QLabel* still : browser_.findChildren<QLabel*>()) EXPECT_FALSE(still->isVisible());
}

// With no still to wait for, the rest is let through at the start of the load.
TEST_F(RealView, BigPageLoadsWholeInAViewThatIsNotShown) {
  browser_.hide();
  TLocalHttpClient http{{}, ThreadFile(2000, std::u16string(160, u'あ'))};
  View(http);
  // A failed ASSERT inside View() returns only from View(), so the test has to stop itself here.
  ASSERT_FALSE(HasFatalFailure());
  const QString html = Html();
  EXPECT_EQ(html.count("<hr>"), 2000);
  EXPECT_TRUE(html.endsWith(Text(u"あ 2000</p><hr></body></html>")));
}

TEST_F(RealView, ProfileIsOffTheRecordAndScriptsAreOff) {
  EXPECT_TRUE(Page()->profile()->isOffTheRecord());
  EXPECT_FALSE(Page()->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));
}

TEST_F(RealView, OtherAddressesAreRefused) {
  try {
    browser_.Navigate(u"http://127.0.0.1/");
    ADD_FAILURE() << "no exception";
  } catch (const EOleException& e) {
    EXPECT_EQ(e.ErrorCode(), E_INVALIDARG);
    EXPECT_EQ(e.Message(), Cp932(u"このビューは about:blank 以外のアドレスを開けません"));
  }
}

TEST_F(RealView, WriteBeforeAnyNavigateFindsNoDocument) {
  try {
    // The fixture only constructs and shows the view, so nothing has navigated yet.
    browser_.DocumentWrite("<html><body>");
    ADD_FAILURE() << "no exception";
  } catch (const EOleError& e) {
    EXPECT_EQ(e.Message(), Cp932(u"HTML ビューに現在のドキュメントがありません"));
  }
}

TEST(RealViewCreation, MalformedControlDataIsRejected) {
  std::string data = FormControlData();
  data[76] = 0;  // the link header's size
  EXPECT_THROW(TWebBrowser(nullptr, data), EOleError);
  EXPECT_THROW(TWebBrowser(nullptr, data.substr(0, 100)), EOleError);
}

// A plain TEST, because the RealView fixture would construct a view before the engine is taken
// down.
TEST(RealViewCreation, ViewNeedsTheEngineSetUp) {
  UninitializeWebEngine();
  try {
    TWebBrowser browser(nullptr, FormControlData());
    ADD_FAILURE() << "no exception";
  } catch (const EOleSysError& e) {
    EXPECT_EQ(e.ErrorCode(), CO_E_NOTINITIALIZED);
  }
  // Set up again: the scheme stays registered, so this works with the application running.
  EXPECT_TRUE(InitializeWebEngine());
  EXPECT_NO_THROW(TWebBrowser(nullptr, FormControlData()));
}

}  // namespace
