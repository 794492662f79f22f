// The real window reading a thread from a board on loopback: a post's refresh does not take
// the thread away, press after press, nor reaches its server; a link opens on the desktop, taken
// relative to the thread's address; the zoom stays from one press to the next; F5 and Ctrl+R
// press 見る from anywhere in the window, and Ctrl+L and F6 go to the box.

#include <QApplication>
#include <QLineEdit>
#include <QWebEngineView>
#include <algorithm>
#include <optional>

#include "CodePage.h"
#include "OpenForm1.h"
#include "PageProbe.h"
#include "SampleBoard.h"
#include "ThreadCore.h"
#include "Unit1.h"
#include "WindowTestMain.h"

class ThreadReadingTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    // The frame's refresh, a second after the page's own, shows that the page's was decided on.
    const std::string text =
        "a<>b<>c<><meta http-equiv=\"refresh\" content=\"0;url=" + refreshes_.Address("/away") +
        "\">\n" + "a<>b<>c<><iframe srcdoc=\"<meta http-equiv='refresh' content='1;url=" +
        refreshes_.Address("/frame") + "'>\"></iframe>\n" +
        "a<>b<>c<><a id=\"link\" href=\"../1154557058/1\" target=\"_blank\">link</a>\n" +
        WideCharToMultiByte(CP_ACP, u"名無しさん<>sage<>2006/08/07<>残る本文\n");
    port_ = board_.Serve(text);
    QVERIFY(!port_.isEmpty());
    SetThreadBoardHost("127.0.0.1:" + port_.toStdString());
  }
  void init() {
    form_.emplace();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
  }
  void cleanup() { form_.reset(); }

  void RefreshInAPostDoesNotTakeTheThreadAway() {
    TRequestRecorder requests(*Page()->profile());
    for (int press = 0; press < 2; ++press) {
      requests.Requests.clear();
      Press();
      const QUrl address = Page()->url();
      // The frame's refresh is asked for, and blocked like every request but the page's own.
      QTRY_VERIFY_WITH_TIMEOUT(!requests.Matching(QStringLiteral("/frame")).empty(), 30000);
      QVERIFY(refreshes_.Paths.empty());
      QCOMPARE(Page()->url(), address);
      QVERIFY(Html().contains(QString::fromUtf8("残る本文")));
    }
  }

  void LinkOpensOnTheDesktopRelativeToTheThread() {
    Press();
    const QUrl address = Page()->url();
    TUrlHandlerDouble desktop;
    const QRect link = ElementGeometry(*Page(), QStringLiteral("#link"));
    QVERIFY(link.isValid());
    QTest::mouseClick(PageWidget(), Qt::LeftButton, {}, link.center());
    QTRY_COMPARE_WITH_TIMEOUT(desktop.Opened.size(), 1, 30000);
    QCOMPARE(desktop.Opened[0],
             QStringLiteral("http://127.0.0.1:%1/news4vip/1154557058/1").arg(port_));
    QCOMPARE(Page()->url(), address);
    QVERIFY(Html().contains(QString::fromUtf8("残る本文")));
  }

  void ZoomStaysFromOnePressToTheNext() {
    Press();
    QTest::keyClick(PageWidget(), Qt::Key_Plus, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(qFuzzyCompare(Page()->zoomFactor(), 1.1), 30000);
    TRequestRecorder requests(*Page()->profile());
    Press();
    // Once the page's refresh has been refused (a refused navigation resets the engine's zoom),
    // the page itself is still drawn larger (the engine gives its ratio in single precision).
    QTRY_VERIFY_WITH_TIMEOUT(!requests.Matching(QStringLiteral("/frame")).empty(), 30000);
    QCOMPARE(EvaluateInPage(*Page(), QStringLiteral("devicePixelRatio")).toFloat(), 1.1f);
    QVERIFY(qFuzzyCompare(Page()->zoomFactor(), 1.1));
  }

  void UpdateKeysPressFromAnywhereInTheWindow() {
    Press();
    QTest::keyClick(PageWidget(), Qt::Key_F, Qt::ControlModifier);
    auto* findText = Form1->WebBrowser1->findChild<QLineEdit*>();
    QVERIFY(findText != nullptr);
    const std::pair<const char*, QWidget*> places[] = {{"page", Form1->WebBrowser1},
                                                       {"box", Form1->Edit1},
                                                       {"button", Form1->Button1},
                                                       {"find bar", findText}};
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_F5, {}},
                                                              {Qt::Key_R, Qt::ControlModifier}};
    for (const auto& [name, place] : places)
      for (const auto& [key, modifiers] : keys) {
        place->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY_WITH_TIMEOUT(place->hasFocus(), 30000);
        const QUrl shown = Page()->url();
        QSignalSpy loaded(Page(), &QWebEnginePage::loadFinished);
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QTRY_VERIFY2_WITH_TIMEOUT(
            std::any_of(loaded.begin(), loaded.end(),
                        [](const QList<QVariant>& load) { return load.at(0).toBool(); }),
            name, 30000);
        // A press loads the document at an address of its own, and the keys go nowhere else.
        QVERIFY2(Page()->url() != shown, name);
        QVERIFY2(Html().contains(QString::fromUtf8("残る本文")), name);
        QCOMPARE(Form1->Edit1->text(), QStringLiteral("1154557058"));
        QVERIFY2(place->hasFocus(), name);
      }
  }

  void BoxKeysReachTheBoxWithItsNumberSelected() {
    Press();
    auto* findText = Form1->WebBrowser1->findChild<QLineEdit*>();
    QTest::keyClick(PageWidget(), Qt::Key_F, Qt::ControlModifier);
    const std::pair<const char*, QWidget*> places[] = {
        {"page", Form1->WebBrowser1}, {"button", Form1->Button1}, {"find bar", findText}};
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_F6, {}},
                                                              {Qt::Key_L, Qt::ControlModifier}};
    for (const auto& [name, place] : places)
      for (const auto& [key, modifiers] : keys) {
        place->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY_WITH_TIMEOUT(place->hasFocus(), 30000);
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QVERIFY2(Form1->Edit1->hasFocus(), name);
        QCOMPARE(Form1->Edit1->selectedText(), QStringLiteral("1154557058"));
      }
  }

 private:
  QWebEnginePage* Page() const { return Form1->WebBrowser1->findChild<QWebEngineView*>()->page(); }
  QWidget* PageWidget() const {
    return Form1->WebBrowser1->findChild<QWebEngineView*>()->focusProxy();
  }
  void Press() {
    QSignalSpy loaded(Page(), &QWebEnginePage::loadFinished);
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    // The page's refresh, refused, finishes too (unsuccessfully), maybe after the page itself.
    QTRY_VERIFY_WITH_TIMEOUT(
        std::any_of(loaded.begin(), loaded.end(),
                    [](const QList<QVariant>& load) { return load.at(0).toBool(); }),
        30000);
  }
  QString Html() { return PageHtml(*Page()); }

  TRecordingServer refreshes_;
  TSampleBoard board_;
  QByteArray port_;
  std::optional<TOpenForm1> form_;
};

YOMIKAZE_WINDOW_TEST_MAIN(ThreadReadingTest)
#include "ThreadReadingTest.moc"
