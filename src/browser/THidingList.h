#pragma once

#include <QDialog>

class QListWidget;
class THiding;

// What is hidden, one entry a line ("ID: …" for this thread, "名前: …" and "語句: …" kept), and
// a button that shows the selected entries' posts again.
class THidingList : public QDialog {
 public:
  THidingList(THiding& hiding, QWidget* parent);

 private:
  void Fill();
  void RemoveSelected();

  THiding& hiding_;
  QListWidget* list_;
};
