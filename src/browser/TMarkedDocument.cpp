#include "TMarkedDocument.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cstring>
#include <utility>

namespace {

QByteArray FreshTag() {
  const quint64 token = QRandomGenerator::system()->generate64();
  return "y-" + QByteArray::number(token, 16).rightJustified(16, '0');
}

// The ID comes from the board's server: inside the attribute's quotes it stays text.
QByteArray AttributeText(const QString& value) {
  return value.toUtf8().replace('&', "&amp;").replace('"', "&quot;");
}

// Before the page: the token, and the posts' blocks. A block holds its post's floats, and
// nothing of the post is drawn above or below it; sideways it may overflow, so a wide line makes
// the page scroll as it would without it. A block whose post positions something out of the flow
// (the reading tools tell) is where that is placed and stacked, even fixed.
QByteArray Head(const QByteArray& tag) {
  return "<!--" + tag + "--><style>" + tag +
         "{display:flow-root;overflow-x:visible;overflow-y:clip}" + tag +
         "[positions]{transform:translate(0)}</style>";
}

// Ends the post before (the end of the document ends the last), and starts the next.
QByteArray Marker(const QByteArray& tag, const TPostMark& mark, bool first) {
  QByteArray marker = first ? QByteArray() : "</" + tag + '>';
  marker += '<' + tag + " n=" + QByteArray::number(mark.Number);
  if (!mark.PosterId.isEmpty()) marker += " i=\"" + AttributeText(mark.PosterId) + '"';
  return marker + '>';
}

}  // namespace

TMarkedDocument::TMarkedDocument(TServedDocument document)
    : input_(std::move(document.Input)),
      marks_(document.Marks ? std::move(document.Marks) : std::make_shared<const TPostMarks>()),
      tag_(FreshTag()),
      pending_(Head(tag_)) {}

bool TMarkedDocument::MarkDue() const {
  // A mark past the input (none is) would hold the document open for ever.
  return nextMark_ < marks_->size() &&
         std::min((*marks_)[nextMark_].Offset, input_.size()) <= inputRead_;
}

qint64 TMarkedDocument::Available(qint64 inputLimit) const {
  const qint64 input = std::max<qint64>(0, std::min(inputLimit, input_.size()) - inputRead_);
  if (pendingRead_ < pending_.size()) return pending_.size() - pendingRead_ + input;
  return (MarkDue() ? 1 : 0) + input;
}

bool TMarkedDocument::AtEnd() const {
  return pendingRead_ == pending_.size() && inputRead_ == input_.size() &&
         nextMark_ == marks_->size();
}

qint64 TMarkedDocument::Read(char* data, qint64 maxSize, qint64 inputLimit) {
  inputLimit = std::min(inputLimit, input_.size());
  qint64 copied = 0;
  while (copied < maxSize) {
    if (pendingRead_ == pending_.size() && MarkDue()) {
      pending_ = Marker(tag_, (*marks_)[nextMark_], nextMark_ == 0);
      ++nextMark_;
      pendingRead_ = 0;
    }
    if (pendingRead_ < pending_.size()) {
      const qint64 count = std::min(maxSize - copied, pending_.size() - pendingRead_);
      std::memcpy(data + copied, pending_.constData() + pendingRead_,
                  static_cast<std::size_t>(count));
      pendingRead_ += count;
      copied += count;
      continue;
    }
    const qint64 boundary =
        nextMark_ < marks_->size() ? std::min((*marks_)[nextMark_].Offset, inputLimit) : inputLimit;
    const qint64 count = std::min(maxSize - copied, boundary - inputRead_);
    if (count <= 0) break;
    std::memcpy(data + copied, input_.constData() + inputRead_, static_cast<std::size_t>(count));
    inputRead_ += count;
    copied += count;
  }
  return copied;
}
