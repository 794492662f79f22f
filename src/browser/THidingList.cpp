/*
 * Lists what the reader has hidden and takes the selected entries back out of hiding. Each row
 * carries its kind and bare value as item data, so removal never parses the label. Fill builds the
 * rows from the hiding object, RemoveSelected changes that object, then Fill runs again.
 */
#include "THidingList.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "THiding.h"

namespace {

// Counting from 1 keeps a row without a kind, which reads as 0, out of every case in
// RemoveSelected.
enum EntryKind { IdEntry = 1, NameEntry, WordEntry };
constexpr int KindRole = Qt::UserRole, ValueRole = Qt::UserRole + 1;

}  // namespace

THidingList::THidingList(THiding& hiding, QWidget* parent) : QDialog(parent), hiding_(hiding) {
  setWindowTitle(QStringLiteral("非表示の一覧"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(
      QStringLiteral("ID はこのスレッドの間だけ、名前と語句は次に開いたときも非表示にします。"),
      this));
  list_ = new QListWidget(this);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  layout->addWidget(list_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  QPushButton* remove =
      buttons->addButton(QStringLiteral("選んだものを表示に戻す"), QDialogButtonBox::ActionRole);
  // Nothing is selected at first; the selection signal switches the button from here on.
  remove->setEnabled(false);
  connect(list_, &QListWidget::itemSelectionChanged, remove,
          [this, remove] { remove->setEnabled(!list_->selectedItems().isEmpty()); });
  connect(remove, &QPushButton::clicked, this, &THidingList::RemoveSelected);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  Fill();
}

void THidingList::Fill() {
  list_->clear();
  const auto add = [this](EntryKind kind, const QString& label, const QStringList& values) {
    for (const QString& value : values) {
      // Giving the list as parent appends the row and hands it to the list, whose clear() deletes
      // it.
      auto* item = new QListWidgetItem(label + value, list_);
      item->setData(KindRole, kind);
      item->setData(ValueRole, value);
    }
  };
  add(IdEntry, QStringLiteral("ID: "), hiding_.Ids());
  add(NameEntry, QStringLiteral("名前: "), hiding_.Kept().Names);
  add(WordEntry, QStringLiteral("語句: "), hiding_.Kept().Words);
}

void THidingList::RemoveSelected() {
  for (const QListWidgetItem* item : list_->selectedItems()) {
    const QString value = item->data(ValueRole).toString();
    switch (item->data(KindRole).toInt()) {
      case IdEntry:
        hiding_.ShowId(value);
        break;
      case NameEntry:
        hiding_.ShowName(value);
        break;
      case WordEntry:
        hiding_.ShowWord(value);
        break;
    }
  }
  // Rebuilt only after the loop, because clear() deletes the items that the loop's pointers refer
  // to.
  Fill();
}
