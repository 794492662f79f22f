/*
 * Shows the context menu in two steps: contextMenuEvent gathers what the engine knows of the click
 * and asks the page for the rest, then ShowMenu builds the menu from both. The page answers
 * asynchronously, so a timer competes with it and whichever comes first opens the menu.
 */
#include "TEngineView.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineScript>
#include <memory>
#include <utility>

TEngineView::TEngineView(std::function<QUrl(const QUrl&)> linkAddress, QWidget* parent)
    : QWebEngineView(parent), linkAddress_(std::move(linkAddress)) {}

void TEngineView::SetMenuItems(MenuItems items) { menuItems_ = std::move(items); }

void TEngineView::contextMenuEvent(QContextMenuEvent* event) {
  const QWebEngineContextMenuRequest* request = lastContextMenuRequest();
  const QString selected = request ? request->selectedText() : QString();
  const QUrl link = request ? linkAddress_(request->linkUrl()) : QUrl();
  // Taken by value now, as the event is gone by the time the page answers.
  const QPoint at = event->globalPos();
  // Without added items nothing needs the page's answer, so the menu opens at once.
  if (!menuItems_) return ShowMenu(at, selected, link, {});
  // The reading tools noted what the menu was opened over; a page without them tells nothing,
  // and a page that does not answer in time (busy, or its renderer gone) gets the menu without.
  const auto shown = std::make_shared<bool>(false);
  // Both the page's callback and the timer hold a copy of this, and the copies share one flag. An
  // answer after 20 ms shows the menu and the timer then does nothing; one after 700 ms is
  // dropped, the menu having opened at 500. The guarded pointer covers a view destroyed in
  // between.
  const auto show = [view = QPointer<TEngineView>(this), at, selected, link,
                     shown](const QVariant& context) {
    if (!view || *shown) return;
    *shown = true;
    view->ShowMenu(at, selected, link, context.toMap());
  };
  page()->runJavaScript(QStringLiteral("window.menuContext ? window.menuContext() : null"),
                        QWebEngineScript::ApplicationWorld, show);
  // An invalid variant becomes an empty map, the same as the answer of a page without the tools.
  QTimer::singleShot(MenuAnswerBoundMs, this, [show] { show(QVariant()); });
}

void TEngineView::ShowMenu(QPoint at, const QString& selected, const QUrl& link,
                           const QVariantMap& context) {
  auto* menu = new QMenu(this);
  // popup returns while the menu is still open, so the menu lives on the heap and deletes itself
  // when closed.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* copy = menu->addAction(QStringLiteral("コピー"),
                                  [this] { page()->triggerAction(QWebEnginePage::Copy); });
  // The selection is the one at the time of the click; without it the item stays visible but
  // disabled.
  copy->setEnabled(!selected.isEmpty());
  menu->addAction(QStringLiteral("すべて選択"),
                  [this] { page()->triggerAction(QWebEnginePage::SelectAll); });
  if (!link.isEmpty()) {
    menu->addSeparator();
    menu->addAction(QStringLiteral("リンクのアドレスをコピー"), [link] {
      QGuiApplication::clipboard()->setText(link.toString(QUrl::FullyEncoded));
    });
  }
  // Checked again because the menu is also built when no items were set.
  if (menuItems_) menuItems_(*menu, context, selected);
  menu->popup(at);
}
