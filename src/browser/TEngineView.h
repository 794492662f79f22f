#pragma once

#include <QPoint>
#include <QUrl>
#include <QVariantMap>
#include <QWebEngineView>
#include <functional>

// The engine's view of the page, with a context menu of what works on it: copying the
// selection, selecting all, copying a link's address, and the items the view adds. Nothing in it
// navigates.
class TEngineView : public QWebEngineView {
 public:
  // `linkAddress` gives the address a link of the page stands for (empty when there is none).
  TEngineView(std::function<QUrl(const QUrl&)> linkAddress, QWidget* parent);

  // Adds the view's own items to each menu, given what the reading tools tell of where it was
  // opened (`menuContext`; empty on a page without them) and the selected text.
  using MenuItems =
      std::function<void(QMenu&, const QVariantMap& context, const QString& selected)>;
  void SetMenuItems(MenuItems items);

  // How long the menu waits for the page to say which post it is over.
  static constexpr int MenuAnswerBoundMs = 500;

 protected:
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  void ShowMenu(QPoint at, const QString& selected, const QUrl& link, const QVariantMap& context);

  std::function<QUrl(const QUrl&)> linkAddress_;
  MenuItems menuItems_;
};
