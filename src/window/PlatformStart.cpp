/*
 * While the start-up handler is installed, a fatal Qt message is printed as an application error
 * and ends the process with code 1; other messages go on to the handler that was there before,
 * kept in previousHandler.
 */
#include "PlatformStart.h"

#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <exception>
#include <string>

#include "ApplicationError.h"
#include "Exception.h"

namespace {

QtMessageHandler previousHandler = nullptr;

void ExitOnFatalMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    if (previousHandler != nullptr) previousHandler(type, context, text);
    return;
  }
  const std::string message = "The window cannot be shown: " + text.trimmed().toStdString();
  PrintApplicationError(std::make_exception_ptr(Exception(message)),
                        reinterpret_cast<const void*>(&ExitOnFatalMessage));
  // The toolkit is half made: nothing of it may run again, its exit handlers included.
  std::_Exit(1);
}

}  // namespace

void BeginPlatformStart() { previousHandler = qInstallMessageHandler(ExitOnFatalMessage); }

// BeginPlatformStart must have run first, since it fills previousHandler; a null one makes Qt
// install its default handler.
void EndPlatformStart() { qInstallMessageHandler(previousHandler); }
