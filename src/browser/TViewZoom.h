#pragma once

#include <QObject>

class QWebEngineView;
class QWidget;

// Ctrl+plus, Ctrl+minus, Ctrl+0 and Ctrl+wheel zoom the view in the steps a desktop browser
// takes (the wheel one step for each notch, 120 in the sum of its turns: a touchpad's small
// deltas add up to it), and the zoom stays from one page to the next until the view goes. The
// engine would keep a zoom per host, and every load of the view has a host of its own; a navigation
// the page refuses resets the engine's zoom too. So the zoom is the view's, given to the engine
// again whenever a load changes.
class TViewZoom : public QObject {
 public:
  // The keys work anywhere in the window of `host`: the page is all there is to zoom.
  TViewZoom(QWebEngineView* view, QWidget* host);

  // The page takes the reader's zoom, if the engine has let it go.
  void Reapply();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Zoom(double factor);

  QWebEngineView* view_;
  double factor_ = 1.0;
  int wheel_ = 0;  // turned towards the next step, less than a notch
};
