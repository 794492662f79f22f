/*
 * Serves the document as a sequential device whose readable limit, released_, moves at most once:
 * from the first piece to the full size. bytesAvailable and readData obey that limit, while atEnd
 * looks at the whole document, so a held reply has nothing to read yet is not finished.
 */
#include "TDocumentReply.h"

#include <algorithm>
#include <utility>

namespace {
// About a hundred posts: more than a screenful, little to lay out.
constexpr qint64 FirstPieceBytes = 64 * 1024;
// Long after a first screenful is normally drawn.
constexpr int ReleaseAfterMs = 1000;
}  // namespace

TDocumentReply::TDocumentReply(TServedDocument document, bool holdBack, QObject* parent)
    : QIODevice(parent),
      document_(std::move(document)),
      released_(holdBack ? std::min(FirstPieceBytes, document_.InputSize())
                         : document_.InputSize()) {
  open(QIODevice::ReadOnly);
  releaseTimer_.setSingleShot(true);
  connect(&releaseTimer_, &QTimer::timeout, this, &TDocumentReply::Release);
  // A document of 200 KB starts with 65536 bytes readable and the timer running; one of 10 KB is
  // readable whole and needs no timer.
  if (released_ < document_.InputSize()) releaseTimer_.start(ReleaseAfterMs);
}

void TDocumentReply::Release() {
  releaseTimer_.stop();
  // A second release, by the view or the timer, finds nothing left to announce.
  if (released_ == document_.InputSize()) return;
  released_ = document_.InputSize();
  emit readyRead();
}

qint64 TDocumentReply::bytesAvailable() const {
  return document_.Available(released_) + QIODevice::bytesAvailable();
}

bool TDocumentReply::atEnd() const { return document_.AtEnd() && QIODevice::bytesAvailable() == 0; }

qint64 TDocumentReply::readData(char* data, qint64 maxSize) {
  // -1 tells the reader that the data has ended, so it must wait for the true end and not for the
  // held-back limit.
  if (document_.AtEnd()) return -1;
  return document_.Read(data, maxSize, released_);
}
