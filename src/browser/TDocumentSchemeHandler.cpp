/*
 * Answers one request for each call of Expect, which must come before the load starts.
 * requestStarted uses the expected address up, and ReleaseDocument may come before or after it:
 * holdBack_ carries the release to a reply not yet made, reply_ to one already there.
 */
#include "TDocumentSchemeHandler.h"

#include <QWebEngineUrlRequestJob>
#include <utility>

#include "TDocumentReply.h"

TDocumentSchemeHandler::TDocumentSchemeHandler(std::function<TServedDocument()> currentDocument,
                                               QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), currentDocument_(std::move(currentDocument)) {}

void TDocumentSchemeHandler::Expect(const QUrl& address) {
  expected_ = address;
  holdBack_ = true;
  // Forgets the previous load's reply, so that a release meant for this load cannot go to it.
  reply_ = nullptr;
}

void TDocumentSchemeHandler::ReleaseDocument() {
  // The engine may ask for the document only after the view has let it through.
  holdBack_ = false;
  if (reply_) reply_->Release();
}

void TDocumentSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  if (expected_.isEmpty() || job->requestUrl() != expected_) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  // Cleared before the reply is made, so a repeated request for the same address fails.
  expected_.clear();
  // The job owns the reply; when the job is deleted, reply_ becomes null by itself.
  reply_ = new TDocumentReply(currentDocument_(), holdBack_, job);
  job->reply("text/html;charset=utf-8", reply_);
}
