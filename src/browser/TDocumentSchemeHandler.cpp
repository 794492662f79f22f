#include "TDocumentSchemeHandler.h"

#include <QBuffer>
#include <QWebEngineUrlRequestJob>
#include <utility>

TDocumentSchemeHandler::TDocumentSchemeHandler(std::function<QByteArray()> currentDocument,
                                               QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), currentDocument_(std::move(currentDocument)) {}

void TDocumentSchemeHandler::Expect(const QUrl& address) { expected_ = address; }

void TDocumentSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  if (expected_.isEmpty() || job->requestUrl() != expected_) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  expected_.clear();
  auto* body = new QBuffer(job);
  body->setData(currentDocument_());
  body->open(QIODevice::ReadOnly);
  job->reply("text/html;charset=utf-8", body);
}
