#pragma once

#include <QUrl>
#include <QWebEnginePage>
#include <functional>

// The page of the view: it shows the one document the view loads, and nothing the page does by
// itself (a refresh, a redirect, a form) takes it anywhere else. A link the reader follows
// (clicked, or opened in a window of its own) is handed on instead of opening in the page.
class TThreadPage : public QWebEnginePage {
 public:
  // `follow` is given the link's address as the engine resolved it against the document's.
  TThreadPage(QWebEngineProfile* profile, std::function<void(const QUrl&)> follow, QObject* parent);

  // The address the view loads the document from next; the only one the page opens.
  void Expect(const QUrl& address) { expected_ = address; }

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  QWebEnginePage* createWindow(WebWindowType type) override;

 private:
  std::function<void(const QUrl&)> follow_;
  QUrl expected_;
};
