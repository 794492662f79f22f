// Times the real window from a press of 見る to the page finished loading: the main window is
// built from its form description with its real HTTP client and web view, the thread number is
// typed into Edit1, Button1 is clicked, and the clock stops when the view reports the load.
//   press_to_loaded HOST:PORT RUNS NUMBER...
// Run it through scripts/bench, which serves generated threads and sets up the engine.

#include <QApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "TApplication.h"
#include "ThreadView.h"
#include "Unit1.h"
#include "WebEngineStartup.h"

namespace {

using TClock = std::chrono::steady_clock;

// One press; the milliseconds to the finished load, or a negative value when the page did not
// load within two minutes or does not show the thread's last post.
double PressOnce(QWebEnginePage* page, const std::string& lastPostMark) {
  QEventLoop loop;
  bool loaded = false;
  const auto connection =
      QObject::connect(page, &QWebEnginePage::loadFinished, &loop, [&](bool ok) {
        loaded = ok;
        if (ok) loop.quit();
      });
  QTimer::singleShot(120000, &loop, &QEventLoop::quit);
  const TClock::time_point pressed = TClock::now();
  QTest::mouseClick(Form1->Button1, Qt::LeftButton);
  loop.exec();
  const TClock::time_point finished = TClock::now();
  QObject::disconnect(connection);
  if (!loaded) return -1;

  // The page must be the thread, not a blank or failed one.
  QEventLoop textLoop;
  bool complete = false;
  page->toPlainText([&](const QString& text) {
    complete = text.contains(QString::fromStdString(lastPostMark));
    textLoop.quit();
  });
  textLoop.exec();
  if (!complete) return -1;
  return std::chrono::duration<double, std::milli>(finished - pressed).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: press_to_loaded HOST:PORT RUNS NUMBER:POSTS...\n");
    return 2;
  }
  if (!InitializeWebEngine()) return 1;
  SetThreadBoardHost(argv[1]);
  const int runs = std::max(1, std::atoi(argv[2]));
  int status = 0;
  {
    QApplication qtApplication(argc, argv);
    TApplication application;
    Application = &application;
    application.CreateForm(Form1);
    Form1->show();
    QWebEnginePage* page = Form1->WebBrowser1->findChild<QWebEngineView*>()->page();

    std::printf("%8s %6s %14s %10s %10s\n", "posts", "runs", "median ms", "min ms", "max ms");
    for (int i = 3; i < argc; ++i) {
      // NUMBER:POSTS, the thread to type and how many posts it holds.
      const std::string argument = argv[i];
      const std::string number = argument.substr(0, argument.find(':'));
      const std::string posts = argument.substr(argument.find(':') + 1);
      Form1->Edit1->setText(QString::fromStdString(number));
      std::vector<double> times;
      for (int run = 0; run < runs; ++run) {
        const double ms = PressOnce(page, posts + " : ");
        if (ms < 0) {
          std::fprintf(stderr, "thread %s did not show all its %s posts\n", number.c_str(),
                       posts.c_str());
          status = 1;
          break;
        }
        times.push_back(ms);
      }
      if (times.empty()) continue;
      std::sort(times.begin(), times.end());
      std::printf("%8s %6zu %14.1f %10.1f %10.1f\n", posts.c_str(), times.size(),
                  times[times.size() / 2], times.front(), times.back());
    }
    delete Form1;
    Form1 = nullptr;
    Application = nullptr;
  }
  UninitializeWebEngine();
  return status;
}
