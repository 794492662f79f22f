#pragma once

#include <QObject>
#include <QUrl>
#include <cstddef>
#include <functional>

#include "PostMarks.h"

class QWebEnginePage;

// A press that shows the thread on the page again, with at least the posts it had, is an update:
// the reader comes back to the post at the top of the view, and the posts that came since are
// marked new. Anything else (another thread, a thread that lost posts, a failed press) starts at
// the top with no marks.
class TThreadUpdate : public QObject {
 public:
  TThreadUpdate(QWebEnginePage* page, QObject* parent);

  // Tells the tools of the document about to load (of `thread`, with `posts`) what it updates,
  // then calls `load`: at once, or once the page shown has said where the reader is (within
  // PlaceAnswerBoundMs).
  void Prepare(const QUrl& thread, const TPostMarks& posts, const std::function<void()>& load);
  // The document prepared last is on the page; or no thread is.
  void Shown();
  void Lost();

  static constexpr int PlaceAnswerBoundMs = 1000;

 private:
  struct TThreadPosts {
    QUrl Thread;
    std::size_t Count = 0;
    int Last = 0;
  };

  QWebEnginePage* page_;
  TThreadPosts shown_, loading_;
  unsigned asks_ = 0;  // a later press's ask makes an earlier answer late
};
