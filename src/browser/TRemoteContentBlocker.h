#pragma once

#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

// Blocks every request of the page but the one for its own document, as mail readers block
// remote content: a post's images, style sheets, frames, media, prefetches and the like would
// otherwise make the engine contact other servers by itself, with the reader's address, while
// the reader only reads. Links stay links, for the reader to follow on the desktop.
class TRemoteContentBlocker : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

  // The address of the document the view loads next: the only one let through, and only as the
  // page itself.
  void Allow(const QUrl& address) { allowed_ = address; }
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;

 private:
  QUrl allowed_;
};
