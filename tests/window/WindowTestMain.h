#pragma once

// A QtTest main for the window's tests: the web engine is set up before the application
// object exists, as the program does.

#include <QApplication>
#include <QtTest>

#include "WebEngineStartup.h"

#define YOMIKAZE_WINDOW_TEST_MAIN(TestClass)    \
  int main(int argc, char** argv) {             \
    if (!InitializeWebEngine()) return 2;       \
    int status = 0;                             \
    {                                           \
      QApplication application(argc, argv);     \
      TestClass test;                           \
      status = QTest::qExec(&test, argc, argv); \
    }                                           \
    UninitializeWebEngine();                    \
    return status;                              \
  }
