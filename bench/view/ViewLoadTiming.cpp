// Times the real view: a generated thread goes through the view command into a TWebBrowser on
// the web engine, and the time from the last write to the finished load is measured.
// Run it through run-view-timing, which sets up what the engine needs.

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "ControlDataBytes.h"
#include "GeneratedThread.h"
#include "TWebBrowser.h"
#include "ThreadView.h"
#include "WebEngineStartup.h"

namespace {

using TClock = std::chrono::steady_clock;

// Serves one generated thread file from memory.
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

struct TRun {
  double CommandMs;  // Navigate to the last write
  double LoadedMs;   // last write to loadFinished
};

// Runs one command and the event loop until the engine has finished showing the page; a
// failed load or one taking over two minutes counts as a failure.
bool ViewOnce(TWebBrowser& browser, QWebEnginePage* page, TLocalHttpClient& http, TRun& run) {
  QEventLoop loop;
  bool loaded = false;
  const auto connection =
      QObject::connect(page, &QWebEnginePage::loadFinished, &loop, [&](bool ok) {
        loaded = ok;
        if (ok) loop.quit();
      });
  QTimer::singleShot(120000, &loop, &QEventLoop::quit);
  const TClock::time_point start = TClock::now();
  ViewThread("1154557058", http, browser);
  const TClock::time_point lastWrite = TClock::now();
  loop.exec();
  const TClock::time_point finished = TClock::now();
  QObject::disconnect(connection);
  run = {Milliseconds(lastWrite - start), Milliseconds(finished - lastWrite)};
  return loaded;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (!InitializeWebEngine()) return 1;
  int status = 0;
  {
    QApplication application(argc, argv);
    TWebBrowser browser(nullptr, FormControlData());
    browser.resize(688, 386);
    browser.show();
    QWebEnginePage* page = browser.findChild<QWebEngineView*>()->page();

    std::printf("%8s %12s %6s %22s %26s\n", "posts", "page bytes", "runs", "command ms (median)",
                "last write to loaded ms");
    for (const std::size_t posts : {std::size_t{1000}, std::size_t{10000}}) {
      TLocalHttpClient http{{}, GenerateThreadPosts(posts)};
      const int runs = posts <= 1000 ? 5 : 3;
      std::vector<double> command, loaded;
      for (int i = 0; i < runs; ++i) {
        TRun run{};
        if (!ViewOnce(browser, page, http, run)) {
          std::fprintf(stderr, "the page of %zu posts did not load\n", posts);
          status = 1;
          break;
        }
        command.push_back(run.CommandMs);
        loaded.push_back(run.LoadedMs);
      }
      if (command.empty()) continue;
      std::printf("%8zu %12zu %6d %22.1f %14.1f (min %.1f, max %.1f)\n", posts, http.Body.size(),
                  runs, Median(command), Median(loaded),
                  *std::min_element(loaded.begin(), loaded.end()),
                  *std::max_element(loaded.begin(), loaded.end()));
    }
  }
  UninitializeWebEngine();
  return status;
}
