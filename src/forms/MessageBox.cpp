/*
 * Shows a system-style message box through QMessageBox, converting its byte strings to Unicode
 * first and blocking in a nested event loop until the user closes it.
 */
#include "MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "CodePage.h"

namespace {

QString FromAnsi(std::string_view bytes) {
  const std::u16string wide = MultiByteToWideChar(CP_ACP, bytes);
  return QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size()));
}

}  // namespace

int MessageBoxA(QWidget* owner, std::string_view text, std::string_view caption, unsigned type) {
  const bool taskModal = owner == nullptr || (type & MB_TASKMODAL) != 0;
  const QMessageBox::Icon icon =
      (type & MB_ICONERROR) != 0 ? QMessageBox::Critical : QMessageBox::NoIcon;
  // A task-modal box gets no parent, even when an owner was given.
  QMessageBox box(icon, FromAnsi(caption), FromAnsi(text), QMessageBox::Ok,
                  taskModal ? nullptr : owner);
  // Messages come from servers and users: never interpret them as mark-up.
  box.setTextFormat(Qt::PlainText);
  box.button(QMessageBox::Ok)->setIcon(QIcon());
  box.setWindowModality(taskModal ? Qt::ApplicationModal : Qt::WindowModal);
  // The nested loop can destroy the focused control, so a QPointer is held, which turns null in
  // that case.
  const QPointer<QWidget> focus = QApplication::focusWidget();
  box.exec();
  if (focus) {
    focus->activateWindow();
    focus->setFocus(Qt::ActiveWindowFocusReason);
  }
  // The result of exec is not looked at: closing the box with Escape also counts as OK.
  return IDOK;
}
