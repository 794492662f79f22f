#pragma once

#include <QObject>
#include <functional>

class QLabel;
class QWebEngineView;

// While a page loads, the engine lays the document out again at every piece of it that arrives
// as long as the page is visible. So the view shows a page live until its first screenful is
// drawn, then a still of that screenful while the rest loads unseen, and the live page again
// once the load has ended, or as soon as the reader scrolls or clicks the still: the reader's
// turn of the wheel and click go to the live page, never lost on the picture.
class TLoadingStill : public QObject {
 public:
  // `unseen` is told when the page is hidden behind its still, or when a load starts that will
  // have no still: from then on the engine can take the rest of the document in one pass.
  TLoadingStill(QWebEngineView* view, std::function<void()> unseen);

  void LoadStarted();
  // Whether it succeeded or not.
  void LoadEnded();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ContentsSizeChanged();
  void Freeze();
  void Thaw();

  QWebEngineView* view_;
  std::function<void()> unseen_;
  QLabel* still_;
  bool loading_ = false;
  bool freezing_ = false;
  bool readerTookOver_ = false;  // no more still for this load
  bool pressed_ = false;         // a button pressed on the still, not released yet
};
