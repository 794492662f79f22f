#pragma once

#include <QUrl>
#include <QWebEngineView>
#include <functional>

// The engine's view of the page, with a context menu of what works on it: copying the
// selection, selecting all, and copying a link's address. Nothing in it navigates or saves.
class TEngineView : public QWebEngineView {
 public:
  // `linkAddress` gives the address a link of the page stands for (empty when there is none).
  TEngineView(std::function<QUrl(const QUrl&)> linkAddress, QWidget* parent);

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  std::function<QUrl(const QUrl&)> linkAddress_;
};
