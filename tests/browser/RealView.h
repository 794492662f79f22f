#pragma once

// A real view on the web engine, shown offscreen, and a thread file served from memory.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <string>

#include "Exception.h"
#include "PageProbe.h"
#include "SelectedPageText.h"
#include "TWebBrowser.h"
#include "ThreadCore.h"
#include "WebBrowserControlData.h"

// Shows a differing page as text in a failure.
inline void PrintTo(const QString& text, std::ostream* out) { *out << text.toStdString(); }

inline std::string Cp932(std::u16string_view text) { return WideCharToMultiByte(CP_ACP, text); }
inline QString Text(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string Repeated(std::string_view text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

struct TLocalHttpClient {
  struct {
    std::string UserAgent;
  } Request;
  std::string Body;
  bool Fails = false;
  std::string Get(const std::string&) const {
    if (Fails) throw Exception("HTTP/1.1 404 Not Found");
    return Body;
  }
};

// The view's stored state as the form keeps it: 688 x 386 pixels at 96 pixels per inch.
inline std::string FormControlData() {
  const TWebBrowserControlData data = WriteControlData({18203, 10213});
  return {data.data(), data.size()};
}

// `posts` lines with Japanese fields, the last body naming its post.
inline std::string ThreadFile(int posts, std::u16string_view body) {
  std::string file;
  for (int i = 1; i <= posts; ++i)
    file += Cp932(u"名無しさん<>sage<>2006/08/07 12:34:56<>") + Cp932(body) + " " +
            std::to_string(i) + "\n";
  return file;
}

class RealView : public ::testing::Test {
 protected:
  RealView() : browser_(nullptr, FormControlData()) {
    browser_.resize(688, 386);
    browser_.show();
    // Qt drops a move to where the pointer already is, and that place outlives a test: each
    // test starts with the pointer in the corner, so that its first move to a link is a move.
    QTest::mouseMove(&browser_, {0, 0});
  }

  QWebEnginePage* Page() { return browser_.findChild<QWebEngineView*>()->page(); }

  // Runs the view command, then the event loop until the engine has shown the page.
  void View(TLocalHttpClient& http, int timeoutMs = 30000) {
    QSignalSpy finished(Page(), &QWebEnginePage::loadFinished);
    try {
      ViewThread("1154557058", http, browser_);
    } catch (const Exception&) {
      // A failed command still leaves a page to show.
    }
    // A navigation the page refused (a post's refresh) finishes too, unsuccessfully, maybe after
    // the page itself.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
          return std::any_of(finished.begin(), finished.end(),
                             [](const QList<QVariant>& load) { return load.at(0).toBool(); });
        },
        timeoutMs))
        << "the page did not finish loading";
  }

  QString Html() {
    const QString html = PageHtml(*Page());
    EXPECT_FALSE(html.isEmpty()) << "the engine did not give the page's text";
    return WrittenHtml(html);
  }
  QString PlainText() { return SelectedPageText(*Page()); }

  TWebBrowser browser_;
};

// A real view in the active window, so that it takes keys, with its page's widget and scripts at
// hand.
class ActiveRealView : public RealView {
 protected:
  ActiveRealView() {
    browser_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&browser_));
  }

  QWidget* PageWidget() { return browser_.findChild<QWebEngineView*>()->focusProxy(); }
  QVariant Evaluate(const QString& script) { return EvaluateInPage(*Page(), script); }
};
