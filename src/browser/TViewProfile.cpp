/*
 * Ties the scheme handler that serves the document to the interceptor that blocks other requests,
 * and keeps both on one address.
 */
#include "TViewProfile.h"

#include <utility>

#include "DocumentScheme.h"
#include "TDocumentSchemeHandler.h"
#include "TRemoteContentBlocker.h"

TViewProfile::TViewProfile(std::function<TServedDocument()> currentDocument, QObject* parent)
    : QWebEngineProfile(parent),
      documentHandler_(new TDocumentSchemeHandler(std::move(currentDocument), this)),
      blocker_(new TRemoteContentBlocker(this)) {
  installUrlSchemeHandler(DocumentScheme, documentHandler_);
  setUrlRequestInterceptor(blocker_);
}

// Must precede the load: the blocker refuses a main-frame request for any other address.
void TViewProfile::Expect(const QUrl& address) {
  documentHandler_->Expect(address);
  blocker_->Allow(address);
}

void TViewProfile::ReleaseDocument() { documentHandler_->ReleaseDocument(); }
