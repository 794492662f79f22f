/*
 * Runs the main window's event loop and turns exceptions caught in event handlers into message
 * boxes. Callers hand over an exception_ptr, which is rethrown here so that the catch clauses can
 * sort it by type. The clause for EAbort comes first, since the one for Exception would otherwise
 * take it and show a box.
 */
#include "TApplication.h"

#include <QApplication>
#include <QWidget>

#include "ApplicationError.h"
#include "ApplicationTitle.h"
#include "DisplayedExceptionMessage.h"
#include "MessageBox.h"

TApplication* Application = nullptr;

TApplication::TApplication() : TApplication(ApplicationTitle(ModuleFileName())) {}

TApplication::TApplication(std::string title) : title_(std::move(title)) {}

int TApplication::Run() {
  if (mainForm_ != nullptr) mainForm_->show();
  return QApplication::exec();
}

void TApplication::HandleException(std::exception_ptr error) const {
  try {
    std::rethrow_exception(error);
  } catch (const EAbort&) {
    // A silent abort: the handler wanted to stop, not to report.
  } catch (const Exception& e) {
    ShowException(e);
  } catch (...) {
    ShowApplicationError(std::current_exception(), __builtin_return_address(0));
  }
}

void TApplication::ShowException(const Exception& error) const {
  // Until a main form exists the owner is null, which makes MessageBoxA block the whole
  // application.
  MessageBoxA(mainForm_, DisplayedExceptionMessage(error.Message()), title_, MB_OK | MB_ICONERROR);
}
