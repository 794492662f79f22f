#pragma once

#include <QIODevice>
#include <QTimer>

#include "TMarkedDocument.h"

// The document as the engine reads it: its first piece at once, the rest once released. The
// engine lays a visible page out again at every piece that arrives, so the view lets it draw
// the first screenful from a small document, takes a still of it and hides the page, and only
// then lets the rest arrive, to be laid out once. A reply that is not released in time lets
// the rest go on its own, so no load waits for a still that never comes.
class TDocumentReply : public QIODevice {
 public:
  // Without `holdBack`, the whole document at once.
  TDocumentReply(TServedDocument document, bool holdBack, QObject* parent);

  void Release();

  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override;
  bool atEnd() const override;

 protected:
  qint64 readData(char* data, qint64 maxSize) override;
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  TMarkedDocument document_;
  qint64 released_;  // bytes of the input the engine may read
  QTimer releaseTimer_;
};
