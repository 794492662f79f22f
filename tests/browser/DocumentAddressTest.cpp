// The document is served once, at the address the view loads it from: mark-up in a post that
// refers to other addresses of the scheme gets nothing, so it cannot make the engine read the
// page again (a frame of "x/" would otherwise hold the page, whose frame holds it again...).
// Such requests are blocked before they reach the document's handler at all.

#include <gtest/gtest.h>

#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlSchemeHandler>
#include <vector>

#include "DocumentScheme.h"
#include "RealView.h"

namespace {

// Counts the engine's requests of the scheme on their way to the view's own handler.
class TCountingHandler : public QWebEngineUrlSchemeHandler {
 public:
  TCountingHandler(QWebEngineUrlSchemeHandler* handler, QObject* parent)
      : QWebEngineUrlSchemeHandler(parent), handler_(handler) {}
  void requestStarted(QWebEngineUrlRequestJob* job) override {
    Addresses.push_back(job->requestUrl().toString());
    handler_->requestStarted(job);
  }
  QStringList Addresses;

 private:
  QWebEngineUrlSchemeHandler* handler_;
};

class DocumentAddress : public RealView {
 protected:
  DocumentAddress() {
    QWebEngineProfile* profile = Page()->profile();
    auto* handler = profile->findChild<QWebEngineUrlSchemeHandler*>();
    profile->removeUrlSchemeHandler(handler);
    counter_ = new TCountingHandler(handler, profile);
    profile->installUrlSchemeHandler(DocumentScheme, counter_);
  }
  TCountingHandler* counter_;
};

TEST_F(DocumentAddress, OtherAddressesOfTheSchemeGetNothing) {
  const std::vector<const char*> bodies{
      R"(<iframe src="x/"></iframe>)",
      R"(<iframe src="x/"></iframe><iframe src="y/"></iframe>)",
      R"(<iframe src="x"></iframe>)",
      R"(<img src="a.png"><img src="b.png"><img src="c/d.png"><img src="a.png">)",
      R"(<iframe src="yomikaze-document://page-1/"></iframe>)",
  };
  for (const std::string body : bodies) {
    SCOPED_TRACE(body);
    counter_->Addresses.clear();
    TLocalHttpClient http{{}, "a<>b<>c<>before" + body + "after\n"};
    View(http);
    ASSERT_FALSE(HasFatalFailure());
    // The page's own request alone.
    EXPECT_EQ(counter_->Addresses.size(), 1) << counter_->Addresses.join(' ').toStdString();
    // The post's mark-up took effect; only our answers changed.
    EXPECT_TRUE(Html().contains(QStringLiteral("before") + QString::fromStdString(body).left(12)));
  }
}

TEST_F(DocumentAddress, EachLoadReadsTheDocumentOnce) {
  TLocalHttpClient http{{}, ThreadFile(3, u"本文")};
  View(http);
  View(http);
  ASSERT_EQ(counter_->Addresses.size(), 2);
  EXPECT_NE(counter_->Addresses[0], counter_->Addresses[1]);
}

}  // namespace
