#include "TEngineView.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QWebEngineContextMenuRequest>
#include <utility>

TEngineView::TEngineView(std::function<QUrl(const QUrl&)> linkAddress, QWidget* parent)
    : QWebEngineView(parent), linkAddress_(std::move(linkAddress)) {}

void TEngineView::contextMenuEvent(QContextMenuEvent* event) {
  const QWebEngineContextMenuRequest* request = lastContextMenuRequest();
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  QAction* copy = menu->addAction(QStringLiteral("コピー"),
                                  [this] { page()->triggerAction(QWebEnginePage::Copy); });
  copy->setEnabled(request && !request->selectedText().isEmpty());
  menu->addAction(QStringLiteral("すべて選択"),
                  [this] { page()->triggerAction(QWebEnginePage::SelectAll); });
  const QUrl link = request ? linkAddress_(request->linkUrl()) : QUrl();
  if (!link.isEmpty()) {
    menu->addSeparator();
    menu->addAction(QStringLiteral("リンクのアドレスをコピー"), [link] {
      QGuiApplication::clipboard()->setText(link.toString(QUrl::FullyEncoded));
    });
  }
  menu->popup(event->globalPos());
}
