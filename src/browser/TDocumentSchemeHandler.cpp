#include "TDocumentSchemeHandler.h"

#include <QWebEngineUrlRequestJob>
#include <utility>

#include "TDocumentReply.h"

TDocumentSchemeHandler::TDocumentSchemeHandler(std::function<QByteArray()> currentDocument,
                                               QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), currentDocument_(std::move(currentDocument)) {}

void TDocumentSchemeHandler::Expect(const QUrl& address) { expected_ = address; }

void TDocumentSchemeHandler::ReleaseDocument() {
  if (reply_) reply_->Release();
}

void TDocumentSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  if (expected_.isEmpty() || job->requestUrl() != expected_) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  expected_.clear();
  reply_ = new TDocumentReply(currentDocument_(), job);
  job->reply("text/html;charset=utf-8", reply_);
}
