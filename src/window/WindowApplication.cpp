#include "WindowApplication.h"

#include <QApplication>
#include <QIcon>

#include "ApplicationError.h"
#include "PlatformStart.h"
#include "TApplication.h"
#include "WebEngineStartup.h"

// The icon resource "MAINICON" labels the window and the error boxes. Outside any namespace,
// as resource initialisation requires.
static void LoadApplicationIcon() {
  Q_INIT_RESOURCE(window);
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/MAINICON")));
}

int RunWindowApplication(int argc, char* argv[]) {
  return RunWindowApplication(argc, argv, [](QWidget* parent, std::string_view controlData) {
    return new TWebBrowser(parent, controlData);
  });
}

int RunWindowApplication(int argc, char* argv[],
                         const TForm1::TWebBrowserFactory& createWebBrowser) {
  // Before any window exists, since the main window embeds the web engine's view.
  const bool webEngineReady = InitializeWebEngine();
  int exitCode = 0;
  {
    BeginPlatformStart();
    QApplication qtApplication(argc, argv);
    EndPlatformStart();
    LoadApplicationIcon();
    TApplication application;
    Application = &application;
    try {
      application.CreateForm(Form1, createWebBrowser);
      exitCode = application.Run();
    } catch (...) {
      // Nobody in the program catches a start-up failure: the runtime's last-chance report.
      ShowApplicationError(std::current_exception(), __builtin_return_address(0));
      exitCode = 1;
    }
    // The window and its components go first, while the toolkit still runs.
    delete Form1;
    Form1 = nullptr;
    Application = nullptr;
  }
  if (webEngineReady) UninitializeWebEngine();
  return exitCode;
}
