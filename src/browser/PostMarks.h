#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

// Where each post starts in the document's input, as the program wrote it: the reading tools
// learn the thread's structure from this, never from the posts' own mark-up.
struct TPostMark {
  qsizetype Offset;  // of the post's first byte in the input
  int Number;
  QString PosterId;  // empty when the post's date field names none
};
using TPostMarks = std::vector<TPostMark>;

// The current document as the view serves it: what was written, and where its posts start.
struct TServedDocument {
  QByteArray Input;
  std::shared_ptr<const TPostMarks> Marks;
};
