#include "TThreadPage.h"

#include <utility>

namespace {

// Stands in for the window a link asks for: it takes the link's address, hands it on and
// goes, without loading anything.
class TLinkCatcher : public QWebEnginePage {
 public:
  TLinkCatcher(QWebEngineProfile* profile, std::function<void(const QUrl&)> follow, QObject* parent)
      : QWebEnginePage(profile, parent), follow_(std::move(follow)) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    if (isMainFrame && follow_) {
      follow_(url);
      follow_ = nullptr;
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void(const QUrl&)> follow_;
};

}  // namespace

TThreadPage::TThreadPage(QWebEngineProfile* profile, std::function<void(const QUrl&)> follow,
                         QObject* parent)
    : QWebEnginePage(profile, parent), follow_(std::move(follow)) {}

bool TThreadPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  // What happens inside a post's frame stays there.
  if (!isMainFrame) return true;
  if (url == expected_ && type == NavigationTypeTyped) return true;
  if (type == NavigationTypeLinkClicked) follow_(url);
  return false;
}

QWebEnginePage* TThreadPage::createWindow(WebWindowType) {
  return new TLinkCatcher(profile(), follow_, this);
}
