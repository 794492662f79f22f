#pragma once

#include <QByteArray>
#include <QUrl>
#include <QWebEngineProfile>
#include <functional>

#include "PostMarks.h"

class TDocumentSchemeHandler;
class TRemoteContentBlocker;

// The engine's profile of the view, off the record (no files, caches or history of the
// program's own), which serves the current document from memory and lets the page make no
// other request.
class TViewProfile : public QWebEngineProfile {
 public:
  TViewProfile(std::function<TServedDocument()> currentDocument, QObject* parent);

  // The view is about to load the current document from `address`.
  void Expect(const QUrl& address);
  // Lets the rest of the document reach the engine.
  void ReleaseDocument();

 private:
  TDocumentSchemeHandler* documentHandler_;
  TRemoteContentBlocker* blocker_;
};
