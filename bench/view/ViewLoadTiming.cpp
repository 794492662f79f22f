// Times the real view with the window's fonts: each thread file goes through the view command
// into a TWebBrowser on the web engine, and the time from the last write to the finished load is
// measured twice: as the window loads it, and with the page hidden from the start, so that the
// engine draws nothing until the page is loaded and lays it out once: the least it takes for
// that document. (A view that is not shown at all is no floor: the engine puts its work off.)
//   view_load_timing RUNS FILE...
// Run it through scripts/bench, which sets up what the engine needs.

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TWebBrowser.h"
#include "ThreadCore.h"
#include "ViewFonts.h"
#include "WebBrowserControlData.h"
#include "WebEngineStartup.h"

namespace {

using TClock = std::chrono::steady_clock;

// The window's view: 688 x 386 pixels at 96 pixels per inch.
constexpr TWebBrowserControlData controlData = WriteControlData({18203, 10213});

// Serves one thread file from memory.
struct TLocalHttpClient {
  struct {
    std::string UserAgent;
  } Request;
  std::string Body;
  std::string Get(const std::string&) const { return Body; }
};

double Milliseconds(TClock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

// Runs one command and the event loop until the engine has finished showing the page; returns
// the time from the last write to the load's end, or a negative time when the load failed or
// took over two minutes.
double LoadedMs(TWebBrowser& browser, TLocalHttpClient& http, bool drawn) {
  QWebEnginePage* page = browser.findChild<QWebEngineView*>()->page();
  if (!drawn) page->setVisible(false);
  QEventLoop loop;
  bool loaded = false;
  const auto connection =
      QObject::connect(page, &QWebEnginePage::loadFinished, &loop, [&](bool ok) {
        loaded = ok;
        if (ok) loop.quit();
      });
  QTimer::singleShot(120000, &loop, &QEventLoop::quit);
  ViewThread("1154557058", http, browser);
  const TClock::time_point lastWrite = TClock::now();
  loop.exec();
  QObject::disconnect(connection);
  return loaded ? Milliseconds(TClock::now() - lastWrite) : -1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: view_load_timing RUNS FILE...\n");
    return 2;
  }
  if (!InitializeWebEngine()) return 1;
  const int runs = std::max(1, std::atoi(argv[1]));
  int status = 0;
  {
    QApplication application(argc, argv);
    std::printf("%-16s %12s %6s %18s %22s\n", "thread file", "bytes", "runs", "drawn: loaded ms",
                "hidden: loaded ms");
    for (int i = 2; i < argc; ++i) {
      std::ifstream file(argv[i], std::ios::binary);
      TLocalHttpClient http{{}, {std::istreambuf_iterator<char>(file), {}}};
      std::vector<double> medians;
      for (const bool drawn : {true, false}) {
        TWebBrowser browser(nullptr, {controlData.data(), controlData.size()});
        UseJapaneseViewFonts(browser);
        browser.resize(688, 386);
        browser.show();
        std::vector<double> loaded;
        for (int run = 0; run < runs; ++run) {
          const double ms = LoadedMs(browser, http, drawn);
          if (ms < 0) {
            std::fprintf(stderr, "%s did not load\n", argv[i]);
            status = 1;
            break;
          }
          loaded.push_back(ms);
        }
        medians.push_back(loaded.empty() ? -1 : Median(loaded));
      }
      std::printf("%-16s %12zu %6d %18.1f %22.1f\n",
                  std::filesystem::path(argv[i]).filename().c_str(), http.Body.size(), runs,
                  medians[0], medians[1]);
      std::fflush(stdout);
    }
  }
  UninitializeWebEngine();
  return status;
}
