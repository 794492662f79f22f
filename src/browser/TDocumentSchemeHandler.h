#pragma once

#include <QByteArray>
#include <QWebEngineUrlSchemeHandler>
#include <functional>

// Serves the view's current document from memory as UTF-8 HTML, whatever its size.
class TDocumentSchemeHandler : public QWebEngineUrlSchemeHandler {
 public:
  TDocumentSchemeHandler(std::function<QByteArray()> currentDocument, QObject* parent);
  void requestStarted(QWebEngineUrlRequestJob* job) override;

 private:
  std::function<QByteArray()> currentDocument_;
};
