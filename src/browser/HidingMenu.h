#pragma once

#include <QString>
#include <QVariantMap>

class QMenu;
class THiding;

// The context menu's ways to hide posts: over a post (`post`: its number, id and name as the
// reading tools tell them; empty elsewhere), its poster's ID for this thread or its name; a word
// or phrase (the selection, or typed); replies to hidden posts too; and the list of what is
// hidden, to show posts again.
void AddHidingItems(QMenu& menu, THiding& hiding, const QVariantMap& post, const QString& selected);
