// The view survives its engine: when the renderer showing the page ends, the view shows its
// document again from memory, once; when that fails too, the user is told and the next
// command works as ever.

#include <gtest/gtest.h>
#include <signal.h>

#include <QSignalSpy>
#include <QTest>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlSchemeHandler>
#include <string>

#include "DocumentScheme.h"
#include "EOleError.h"
#include "RealView.h"

namespace {

// About 500 bytes of page per post.
const std::u16string BigBody = std::u16string(160, u'あ') + u"<br>終わり";

// Fails the engine's first request of the document, as a load that goes wrong ends.
class TFailingOnceHandler : public QWebEngineUrlSchemeHandler {
 public:
  TFailingOnceHandler(QWebEngineUrlSchemeHandler* handler, QObject* parent)
      : QWebEngineUrlSchemeHandler(parent), handler_(handler) {}
  void requestStarted(QWebEngineUrlRequestJob* job) override {
    if (failed_) return handler_->requestStarted(job);
    failed_ = true;
    job->fail(QWebEngineUrlRequestJob::RequestFailed);
  }

 private:
  QWebEngineUrlSchemeHandler* handler_;
  bool failed_ = false;
};

class ViewRecovery : public RealView {
 protected:
  ViewRecovery() {
    browser_.OnShowFailure = [this](std::exception_ptr error) {
      try {
        std::rethrow_exception(error);
      } catch (const EOleError& e) {
        failures_.push_back(e.Message());
      } catch (...) {
        failures_.push_back("not an EOleError");
      }
    };
  }

  // Kills the page's renderer, as a crash of the engine would end it.
  void KillRenderer() {
    const qint64 pid = Page()->renderProcessPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(kill(static_cast<pid_t>(pid), SIGKILL), 0);
  }

  // Waits until a load succeeds, within 60 s.
  void WaitForShownPage(QSignalSpy& finished) {
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !finished.empty() && finished.last().at(0).toBool(); }, 60000))
        << "the page was not shown again";
  }

  std::vector<std::string> failures_;
};

TEST_F(ViewRecovery, PageComesBackAfterItsRendererIsKilled) {
  TLocalHttpClient http{{}, ThreadFile(20, u"戻る")};
  View(http);
  QSignalSpy finished(Page(), &QWebEnginePage::loadFinished);
  KillRenderer();
  WaitForShownPage(finished);
  EXPECT_TRUE(Html().contains(Text(u"戻る 20")));
  EXPECT_TRUE(failures_.empty());
}

TEST_F(ViewRecovery, PageComesBackAfterALoadThatFails) {
  QWebEngineProfile* profile = Page()->profile();
  auto* handler = profile->findChild<QWebEngineUrlSchemeHandler*>();
  profile->removeUrlSchemeHandler(handler);
  profile->installUrlSchemeHandler(DocumentScheme, new TFailingOnceHandler(handler, profile));
  TLocalHttpClient http{{}, ThreadFile(5, u"残る")};
  QSignalSpy finished(Page(), &QWebEnginePage::loadFinished);
  View(http);
  EXPECT_FALSE(finished.first().at(0).toBool());
  EXPECT_TRUE(Html().contains(Text(u"残る 5")));
  EXPECT_TRUE(failures_.empty());
}

TEST_F(ViewRecovery, PageComesBackWhenItsRendererIsKilledDuringTheLoad) {
  TLocalHttpClient first{{}, ThreadFile(3, u"前")};
  View(first);
  // Big enough for the load to be under way when the renderer goes.
  TLocalHttpClient http{{}, ThreadFile(10000, BigBody)};
  QSignalSpy progress(Page(), &QWebEnginePage::loadProgress);
  QSignalSpy finished(Page(), &QWebEnginePage::loadFinished);
  ViewThread("1154557058", http, browser_);
  // Once the page's data arrives, the renderer that shows it is the page's.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return !progress.empty() && progress.last().at(0).toInt() > 10; }, 30000));
  ASSERT_TRUE(finished.empty()) << "the page loaded before its renderer could be killed";
  KillRenderer();
  WaitForShownPage(finished);
  const QString html = Html();
  EXPECT_EQ(html.count("<hr>"), 10000);
  EXPECT_TRUE(html.contains(Text(u"終わり 10000")));
  EXPECT_FALSE(html.contains(Text(u"前")));
  EXPECT_TRUE(failures_.empty());
}

TEST_F(ViewRecovery, SecondFailureIsReportedAndTheNextCommandWorks) {
  TLocalHttpClient http{{}, ThreadFile(10000, BigBody)};
  View(http, 120000);
  const qint64 first = Page()->renderProcessPid();
  QSignalSpy finished(Page(), &QWebEnginePage::loadFinished);
  KillRenderer();
  // The renderer that shows the page again goes as well, before the page is loaded.
  bool killedAgain = false;
  bool shownBeforeKill = false;
  const bool reported = QTest::qWaitFor(
      [&] {
        const qint64 pid = Page()->renderProcessPid();
        if (!killedAgain && pid > 0 && pid != first) {
          shownBeforeKill = !finished.empty();
          killedAgain = kill(static_cast<pid_t>(pid), SIGKILL) == 0;
        }
        return !failures_.empty();
      },
      60000);
  ASSERT_FALSE(shownBeforeKill) << "the page was shown again before its renderer was killed";
  ASSERT_TRUE(killedAgain);
  ASSERT_TRUE(reported);
  ASSERT_EQ(failures_.size(), 1u);
  EXPECT_EQ(failures_[0],
            Cp932(u"HTML ビューの表示プロセスが異常終了したため、ページを表示できませんでした"));

  TLocalHttpClient next{{}, ThreadFile(4, u"次")};
  View(next);
  EXPECT_TRUE(Html().contains(Text(u"次 4")));
  EXPECT_EQ(failures_.size(), 1u);
}

}  // namespace
