#pragma once

#include <QVariantMap>

class QMenu;
class QWebEnginePage;

// The context menu's ways to the reading tools: over a reference, a reply count or an ID place,
// its popup (the focus goes into it, as with Shift+Enter); over a post, its text as the page
// shows it, copied as plain text. `context` is what the tools tell of where the menu was opened
// (`menuContext`: the post, with its text, and whether a popup can open there).
void AddReadingItems(QMenu& menu, QWebEnginePage& page, const QVariantMap& context);
