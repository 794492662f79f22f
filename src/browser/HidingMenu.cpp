/*
 * Appends the hiding actions to a context menu; each calls the hiding object when chosen. The
 * post's ID and name are copied while the menu is built, and an empty one disables its action. The
 * hiding object is held by reference, so it must outlive the menu.
 */
#include "HidingMenu.h"

#include <QInputDialog>
#include <QMenu>

#include "THiding.h"
#include "THidingList.h"

void AddHidingItems(QMenu& menu, THiding& hiding, const QVariantMap& post,
                    const QString& selected) {
  QWidget* const owner = menu.parentWidget();
  const QString id = post.value(QStringLiteral("id")).toString();
  const QString name = post.value(QStringLiteral("name")).toString().trimmed();
  menu.addSeparator();
  menu.addAction(QStringLiteral("このIDを非表示"), [&hiding, id] { hiding.HideId(id); })
      ->setEnabled(!id.isEmpty());
  menu.addAction(QStringLiteral("この名前を非表示"), [&hiding, name] { hiding.HideName(name); })
      ->setEnabled(!name.isEmpty());
  menu.addAction(QStringLiteral("語句で非表示…"), [&hiding, owner, selected] {
    bool ok = false;
    // simplified() joins a selection of several lines into one for the input field.
    const QString word =
        QInputDialog::getText(owner, QStringLiteral("語句で非表示"),
                              QStringLiteral("この語句を含む投稿を非表示にします:"),
                              QLineEdit::Normal, selected.simplified(), &ok);
    if (ok) hiding.HideWord(word.simplified());
  });
  QAction* chain = menu.addAction(QStringLiteral("非表示の投稿への返信も非表示"),
                                  [&hiding](bool on) { hiding.SetChain(on); });
  chain->setCheckable(true);
  // The lambda listens to triggered, which setChecked does not emit, so showing the kept state
  // does not call SetChain.
  chain->setChecked(hiding.Kept().Chain);
  menu.addAction(QStringLiteral("非表示の一覧…"), [&hiding, owner] {
    THidingList list(hiding, owner);
    list.exec();
  });
}
