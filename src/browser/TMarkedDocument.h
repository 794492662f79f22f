#pragma once

#include <QByteArray>

#include "PostMarks.h"

// The document's bytes as the engine reads them: the input exactly as written, each post inside
// an element of its own that names the post and its poster's ID and keeps what the post's
// mark-up draws inside the post's block. The element's name holds a token fresh for every
// serving, told by a comment before the document's first byte and styled by the style element
// after it, so no post, written before the token existed, can make, close or imitate one. The
// elements change nothing the reader selects, copies or finds.
class TMarkedDocument {
 public:
  explicit TMarkedDocument(TServedDocument document);

  qint64 InputSize() const { return input_.size(); }
  // Copies at most `maxSize` bytes, reading the input no further than `inputLimit`.
  qint64 Read(char* data, qint64 maxSize, qint64 inputLimit);
  // Bytes that Read gives now without going past `inputLimit`: at least one when any does.
  qint64 Available(qint64 inputLimit) const;
  bool AtEnd() const;

 private:
  bool MarkDue() const;

  QByteArray input_;
  std::shared_ptr<const TPostMarks> marks_;
  QByteArray tag_;
  qsizetype inputRead_ = 0;
  std::size_t nextMark_ = 0;
  QByteArray pending_;  // of a marker, or of what comes before the page
  qsizetype pendingRead_ = 0;
};
