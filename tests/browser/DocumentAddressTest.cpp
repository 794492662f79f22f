// The document is served once, at the address the view loads it from: mark-up in a post that
// refers to other addresses of the scheme gets nothing, so it cannot make the engine read the
// page again (a frame of "x/" would otherwise hold the page, whose frame holds it again...).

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

struct TReferenceCase {
  const char* Body;
  int Requests;  // the page's own, and one refused request per other address it names
};

TEST_F(DocumentAddress, OtherAddressesOfTheSchemeGetNothing) {
  const std::vector<TReferenceCase> cases{
      {R"(<iframe src="x/"></iframe>)", 2},
      {R"(<iframe src="x/"></iframe><iframe src="y/"></iframe>)", 3},
      {R"(<iframe src="x"></iframe>)", 2},
      {R"(<img src="a.png"><img src="b.png"><img src="c/d.png"><img src="a.png">)", 4},
      {R"(<iframe src="yomikaze-document://page-1/"></iframe>)", 2},
  };
  for (const TReferenceCase& c : cases) {
    SCOPED_TRACE(c.Body);
    counter_->Addresses.clear();
    TLocalHttpClient http{{}, std::string("a<>b<>c<>before") + c.Body + "after\n"};
    View(http);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(counter_->Addresses.size(), c.Requests)
        << counter_->Addresses.join(' ').toStdString();
    // The post's mark-up took effect; only our answers changed.
    EXPECT_TRUE(Html().contains(QStringLiteral("before") + QString::fromLatin1(c.Body).left(12)));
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
