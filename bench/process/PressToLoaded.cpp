// Times the real window from a press of 見る to the page finished loading: the main window is
// built from its form description with its real HTTP client and web view, the thread number is
// typed into Edit1, Button1 is clicked, and the clock stops when the view reports the load.
// Also reported: how long the click's handler itself took (the request, the splitting and the
// writes: our share; the rest is the engine's), when the first screenful was laid out (the page
// grew taller than the view), when the reading tools' decorations (reply counts, ID places) of
// the posts on screen were there, and the peak memory of the program and all its engine
// processes over one more press, apart from the timed ones. After the presses of a thread, the
// time the find bar takes to count a word of the thread's. With a NAME, the thread's posts by that
// name are hidden while it is pressed (its row's posts marked "*").
//   press_to_loaded HOST:PORT RUNS TIMEOUT_S NUMBER:POSTS[:NAME]...
// Run it through scripts/bench, which serves generated threads and sets up the engine.

#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ProcessTreeMemory.h"
#include "TApplication.h"
#include "THiding.h"
#include "ThreadCore.h"
#include "Unit1.h"
#include "WebEngineStartup.h"

namespace {

using TClock = std::chrono::steady_clock;

double Milliseconds(TClock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

struct TPress {
  double CommandMs = 0;  // ours: the click's handler, from the request to the last write
  double LoadedMs = 0;
  double FirstScreenMs = -1;  // never, for a page no taller than the view
  double DecoratedMs = -1;    // never, for a page whose posts on screen have none
  std::string Failure;        // empty when the page loaded whole
};

// One press, bounded by `timeoutMs`; a failed load is waited out only as long as the view takes
// to show the page again.
TPress PressOnce(QWebEnginePage* page, int viewHeight, int timeoutMs,
                 const std::string& lastPostMark) {
  TPress press;
  QEventLoop loop;
  bool loaded = false;
  int failedLoads = 0;
  TClock::time_point pressed;
  const auto finished = QObject::connect(page, &QWebEnginePage::loadFinished, &loop, [&](bool ok) {
    loaded = ok;
    if (ok)
      loop.quit();
    else
      ++failedLoads;
  });
  // The page being replaced can still report its size during the click: only the new page's
  // sizes count, from its load's start on.
  bool started = false;
  const auto starting =
      QObject::connect(page, &QWebEnginePage::loadStarted, &loop, [&] { started = true; });
  const auto grown =
      QObject::connect(page, &QWebEnginePage::contentsSizeChanged, &loop, [&](QSizeF size) {
        if (started && press.FirstScreenMs < 0 && size.height() > viewHeight)
          press.FirstScreenMs = Milliseconds(TClock::now() - pressed);
      });
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  pressed = TClock::now();
  QTest::mouseClick(Form1->Button1, Qt::LeftButton);
  press.CommandMs = Milliseconds(TClock::now() - pressed);
  if (!loaded) loop.exec();
  press.LoadedMs = Milliseconds(TClock::now() - pressed);
  QObject::disconnect(finished);
  QObject::disconnect(starting);
  QObject::disconnect(grown);
  if (!loaded) {
    press.Failure = "the page did not load within " + std::to_string(timeoutMs / 1000) + " s (" +
                    std::to_string(failedLoads) + " failed loads)";
    return press;
  }

  // The decorations of the posts on screen, as soon as the page has them (asked in the tools'
  // world: the page's own has scripts off).
  const QString decorated = QStringLiteral(
      "[...document.getElementsByTagName('yomikaze-tool')].some(e => {"
      "  const r = e.getBoundingClientRect(); return r.bottom > 0 && r.top < innerHeight; })");
  QEventLoop decoratedLoop;
  const std::function<void()> ask = [&] {
    page->runJavaScript(decorated, QWebEngineScript::ApplicationWorld, [&](const QVariant& result) {
      if (result.toBool()) {
        press.DecoratedMs = Milliseconds(TClock::now() - pressed);
        decoratedLoop.quit();
      } else if (Milliseconds(TClock::now() - pressed) > timeoutMs) {
        decoratedLoop.quit();
      } else {
        ask();
      }
    });
  };
  ask();
  decoratedLoop.exec();

  // The page must be the thread, not a blank or failed one.
  QEventLoop textLoop;
  bool complete = false;
  page->toPlainText([&](const QString& text) {
    complete = text.contains(QString::fromStdString(lastPostMark));
    textLoop.quit();
  });
  QTimer::singleShot(timeoutMs, &textLoop, &QEventLoop::quit);
  textLoop.exec();
  if (!complete) press.Failure = "the page does not show the last post";
  return press;
}

// How long the find bar takes to count `word` on the page shown, from the word's typing to the
// count; -1 past `timeoutMs`.
double FindMs(QWidget* pageWidget, const QString& word, int timeoutMs) {
  QTest::keyClick(pageWidget, Qt::Key_F, Qt::ControlModifier);
  // The find bar's box: the view's only one.
  auto* text = Form1->WebBrowser1->findChild<QLineEdit*>();
  QWidget* bar = text->parentWidget();
  text->clear();
  QInputMethodEvent typed;
  typed.setCommitString(word);
  const TClock::time_point typedAt = TClock::now();
  QApplication::sendEvent(text, &typed);
  const bool counted = QTest::qWaitFor(
      [&] {
        for (const QLabel* label : bar->findChildren<QLabel*>())
          if (label->text().contains(QStringLiteral("件中"))) return true;
        return false;
      },
      timeoutMs);
  const double ms = counted ? Milliseconds(TClock::now() - typedAt) : -1;
  QTest::keyClick(text, Qt::Key_Escape);
  return ms;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: press_to_loaded HOST:PORT RUNS TIMEOUT_S NUMBER:POSTS...\n");
    return 2;
  }
  if (!InitializeWebEngine()) return 1;
  SetThreadBoardHost(argv[1]);
  const int runs = std::max(1, std::atoi(argv[2]));
  const int timeoutMs = std::max(1, std::atoi(argv[3])) * 1000;
  int status = 0;
  {
    QApplication qtApplication(argc, argv);
    TApplication application;
    Application = &application;
    application.CreateForm(Form1);
    Form1->show();
    QWebEngineView* view = Form1->WebBrowser1->findChild<QWebEngineView*>();

    std::printf("%8s %5s %11s %10s %9s %9s %16s %13s %8s %12s %12s\n", "posts", "runs",
                "command ms", "loaded ms", "min ms", "max ms", "first screen ms", "decorated ms",
                "find ms", "peak RSS MB", "peak PSS MB");
    for (int i = 4; i < argc; ++i) {
      // NUMBER:POSTS[:NAME], the thread to type, how many posts it holds, and whose to hide.
      const QStringList fields = QString::fromUtf8(argv[i]).split(QLatin1Char(':'));
      const std::string number = fields.value(0).toStdString();
      const std::string posts = fields.value(1).toStdString();
      const QString hidden = fields.value(2);
      THiding& hiding = Form1->WebBrowser1->Hiding();
      if (!hidden.isEmpty()) hiding.HideName(hidden);
      Form1->Edit1->setText(QString::fromStdString(number));
      std::vector<double> command, loaded, firstScreen, decorated;
      for (int run = 0; run < runs; ++run) {
        const TPress press = PressOnce(view->page(), view->height(), timeoutMs, posts + " : ");
        if (!press.Failure.empty()) {
          std::fprintf(stderr, "thread %s (%s posts): %s\n", number.c_str(), posts.c_str(),
                       press.Failure.c_str());
          status = 1;
          break;
        }
        command.push_back(press.CommandMs);
        loaded.push_back(press.LoadedMs);
        if (press.FirstScreenMs >= 0) firstScreen.push_back(press.FirstScreenMs);
        if (press.DecoratedMs >= 0) decorated.push_back(press.DecoratedMs);
      }
      if (loaded.empty()) continue;
      // Memory from one more press: reading every process's page tables often enough to catch
      // the peak takes a core's share that the timed presses must not lose.
      std::optional<TProcessTreeMemory> memory(std::in_place, getpid());
      if (const TPress press = PressOnce(view->page(), view->height(), timeoutMs, posts + " : ");
          !press.Failure.empty()) {
        std::fprintf(stderr, "thread %s (%s posts): %s\n", number.c_str(), posts.c_str(),
                     press.Failure.c_str());
        status = 1;
      }
      const double residentMB = memory->PeakResidentMB();
      const double proportionalMB = memory->PeakProportionalMB();
      memory.reset();
      // A word of the generated threads' posts, in many of them.
      const double findMs = FindMs(view->focusProxy(), QStringLiteral("今日は"), timeoutMs);
      if (!hidden.isEmpty()) hiding.ShowName(hidden);
      std::printf("%8s %5zu %11.1f %10.1f %9.1f %9.1f %16.1f %13.1f %8.1f %12.0f %12.0f\n",
                  (posts + (hidden.isEmpty() ? "" : "*")).c_str(), loaded.size(), Median(command),
                  Median(loaded), *std::min_element(loaded.begin(), loaded.end()),
                  *std::max_element(loaded.begin(), loaded.end()),
                  firstScreen.empty() ? -1.0 : Median(firstScreen),
                  decorated.empty() ? -1.0 : Median(decorated), findMs, residentMB, proportionalMB);
      std::fflush(stdout);
    }
    delete Form1;
    Form1 = nullptr;
    Application = nullptr;
  }
  UninitializeWebEngine();
  return status;
}
