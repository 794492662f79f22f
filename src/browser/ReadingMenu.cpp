/*
 * Turns the map the page's tools answered with into menu items. An empty map adds nothing, not
 * even the separator, and a map with only one of the two keys adds only its item.
 */
#include "ReadingMenu.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QWebEnginePage>
#include <QWebEngineScript>

void AddReadingItems(QMenu& menu, QWebEnginePage& page, const QVariantMap& context) {
  const bool popup = context.value(QStringLiteral("popup")).toBool();
  const QVariantMap post = context.value(QStringLiteral("post")).toMap();
  if (!popup && post.isEmpty()) return;
  menu.addSeparator();
  if (popup)
    menu.addAction(QStringLiteral("ポップアップを表示"), [&page] {
      page.runJavaScript(QStringLiteral("window.openMenuPopup && window.openMenuPopup()"),
                         QWebEngineScript::ApplicationWorld);
    });
  if (post.isEmpty()) return;
  // The text is copied into the action here, so the item copies what the post read when the menu
  // was built, even if the page changes while the menu is open.
  const QString text = post.value(QStringLiteral("text")).toString();
  menu.addAction(QStringLiteral("このレスをコピー"),
                 [text] { QGuiApplication::clipboard()->setText(text); })
      ->setEnabled(!text.isEmpty());
}
