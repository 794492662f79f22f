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

QByteArray Marker(const QByteArray& tag, const TPostMark& mark) {
  QByteArray marker = '<' + tag + " hidden n=" + QByteArray::number(mark.Number);
  if (!mark.PosterId.isEmpty()) marker += " i=\"" + AttributeText(mark.PosterId) + '"';
  return marker + "></" + tag + '>';
}

}  // namespace

TMarkedDocument::TMarkedDocument(TServedDocument document)
    : input_(std::move(document.Input)),
      marks_(document.Marks ? std::move(document.Marks) : std::make_shared<const TPostMarks>()),
      tag_(FreshTag()),
      pending_("<!--" + tag_ + "-->") {}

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
      pending_ = Marker(tag_, (*marks_)[nextMark_++]);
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
