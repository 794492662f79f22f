#pragma once

#include <QObject>

class QWebEngineView;
class QWidget;

// Ctrl+plus, Ctrl+minus and Ctrl+0 zoom the view in the steps a desktop browser takes; the
// zoom, Ctrl+wheel's included, stays from one page to the next until the view goes (the
// engine would keep it per host, and every load of the view has a host of its own).
class TViewZoom : public QObject {
 public:
  // The keys work while `host` or a widget inside it has the focus.
  TViewZoom(QWebEngineView* view, QWidget* host);

  // Called before the view loads a page: the page takes the zoom the reader has now.
  void KeepForNextLoad();

 private:
  void Zoom(double factor);

  QWebEngineView* view_;
};
