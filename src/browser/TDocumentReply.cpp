#include "TDocumentReply.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {
// About a hundred posts: more than a screenful, little to lay out.
constexpr qint64 FirstPieceBytes = 64 * 1024;
// Long after a first screenful is normally drawn.
constexpr int ReleaseAfterMs = 1000;
}  // namespace

TDocumentReply::TDocumentReply(QByteArray document, bool holdBack, QObject* parent)
    : QIODevice(parent),
      document_(std::move(document)),
      released_(holdBack ? std::min(FirstPieceBytes, document_.size()) : document_.size()) {
  open(QIODevice::ReadOnly);
  releaseTimer_.setSingleShot(true);
  connect(&releaseTimer_, &QTimer::timeout, this, &TDocumentReply::Release);
  if (released_ < document_.size()) releaseTimer_.start(ReleaseAfterMs);
}

void TDocumentReply::Release() {
  releaseTimer_.stop();
  if (released_ == document_.size()) return;
  released_ = document_.size();
  emit readyRead();
}

qint64 TDocumentReply::bytesAvailable() const {
  return released_ - read_ + QIODevice::bytesAvailable();
}

bool TDocumentReply::atEnd() const {
  return read_ == document_.size() && QIODevice::bytesAvailable() == 0;
}

qint64 TDocumentReply::readData(char* data, qint64 maxSize) {
  if (read_ == document_.size()) return -1;
  const qint64 count = std::min(maxSize, released_ - read_);
  std::memcpy(data, document_.constData() + read_, static_cast<std::size_t>(count));
  read_ += count;
  return count;
}
