#pragma once

#include <QObject>

class QLabel;
class QWebEngineView;

// While a page loads, the engine lays the document out again at every piece of it that arrives
// as long as the page is visible. So the view shows a page live until its first screenful is
// drawn, then a still of that screenful while the rest loads unseen, and the live page again
// once the load has ended.
class TLoadingStill : public QObject {
 public:
  explicit TLoadingStill(QWebEngineView* view);

  void LoadStarted();
  // Whether it succeeded or not.
  void LoadEnded();

 private:
  void ContentsSizeChanged();
  void Freeze();
  void Thaw();

  QWebEngineView* view_;
  QLabel* still_;
  bool loading_ = false;
  bool freezing_ = false;
};
