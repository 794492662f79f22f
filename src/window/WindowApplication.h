#pragma once

#include "Unit1.h"

// Runs the program with its window: the web engine's global set-up, the application object,
// the main window from its form description, the loop until the window is closed, then the
// window's destruction and the web engine's shutdown. Returns the process's exit code: 0 after
// the window was closed, 1 after a failure during start-up (shown in an "Application Error"
// box).
int RunWindowApplication(int argc, char* argv[]);

// The same, with the HTML view made by `createWebBrowser`.
int RunWindowApplication(int argc, char* argv[],
                         const TForm1::TWebBrowserFactory& createWebBrowser);
