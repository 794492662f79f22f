#pragma once

#include <QByteArray>
#include <QPointer>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>
#include <functional>

#include "PostMarks.h"

class TDocumentReply;

// Serves the view's current document from memory as UTF-8 HTML, whatever its size, once, at the
// address the view loads it from. Every other request of the scheme fails at once: a frame or
// an image in a post cannot make the engine read the page again, let alone inside itself.
class TDocumentSchemeHandler : public QWebEngineUrlSchemeHandler {
 public:
  TDocumentSchemeHandler(std::function<TServedDocument()> currentDocument, QObject* parent);

  // The view is about to load the current document from `address`.
  void Expect(const QUrl& address);
  // Lets the rest of the document reach the engine, whether it is being served already or not.
  void ReleaseDocument();
  void requestStarted(QWebEngineUrlRequestJob* job) override;

 private:
  std::function<TServedDocument()> currentDocument_;
  QUrl expected_;         // empty once served
  bool holdBack_ = true;  // the rest of the document, until released
  QPointer<TDocumentReply> reply_;
};
