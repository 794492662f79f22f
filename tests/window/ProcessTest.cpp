// The program as a process: its exit codes after a start-up failure and after its window is
// closed, the real program under an X server of its own against the sample board on loopback.

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <utility>

#include "HelperProcessLine.h"
#include "VirtualDisplay.h"

namespace {

const QString Title = QStringLiteral("Yomikaze");
// The application title, from the executable's name "yomikaze": its first letter keeps its case.
const QString ApplicationTitle = QStringLiteral("yomikaze");

// Runs xdotool against the display; true when it succeeded.
bool XDoTool(const TVirtualDisplay& display, const QStringList& arguments) {
  QProcess tool;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DISPLAY"), display.Name());
  tool.setProcessEnvironment(environment);
  tool.start(QStringLiteral("xdotool"), arguments);
  return tool.waitForFinished(20000) && tool.exitStatus() == QProcess::NormalExit &&
         tool.exitCode() == 0;
}

}  // namespace

class ProcessTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    display_ = std::make_unique<TVirtualDisplay>();
    QVERIFY(display_->Ready());
    QVERIFY(logDir_.isValid());
    board_.start(QStringLiteral("python3"),
                 {QStringLiteral(SAMPLE_BOARD_SERVER), QStringLiteral("--log"), LogPath(),
                  QStringLiteral("0")});
    port_ = QString::fromLatin1(FirstLineOf(board_, 20000));
    QVERIFY(!port_.isEmpty());
  }
  void cleanupTestCase() {
    board_.kill();
    board_.waitForFinished();
    display_.reset();
  }
  void cleanup() {
    if (program_.state() != QProcess::NotRunning) {
      program_.kill();
      program_.waitForFinished();
    }
  }

  void StartupFailureShowsTheApplicationErrorAndExitsWithOne() {
    QProcess probe;
    probe.start(QStringLiteral(STARTUP_FAILURE_PROBE), {});
    QVERIFY(probe.waitForFinished(120000));
    QCOMPARE(probe.exitStatus(), QProcess::NormalExit);
    QCOMPARE(probe.exitCode(), 1);
    const QString out = QString::fromLocal8Bit(probe.readAllStandardOutput());
    QVERIFY2(out.contains(QStringLiteral("caption: Application Error\n")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("stop icon: 1\ntask-modal: 1\n")), qPrintable(out));
    const QRegularExpression text(QStringLiteral(
        R"(text: Exception EOleError in module StartupFailureProbe at [0-9A-F]{16}\.\\r\\n.+\\r\\n\n)"));
    QVERIFY2(text.match(out).hasMatch(), qPrintable(out));
    // The same report reaches standard error, for a terminal.
    const QString err = QString::fromLocal8Bit(probe.readAllStandardError());
    QVERIFY2(err.contains(QStringLiteral("Exception EOleError in module StartupFailureProbe")),
             qPrintable(err));
  }

  void NoDisplayIsAStartupFailureReportedOnStandardError() {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
      environment.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(YOMIKAZE_PROGRAM), {});
    QVERIFY(program.waitForFinished(120000));
    // Exit code 1, not an abort with a core.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    const QRegularExpression report(
        QStringLiteral(R"(Exception Exception in module yomikaze-window\.so at [0-9A-F]{16}\.\r\n)"
                       R"(The window cannot be shown: [^\r]+\r\n)"));
    QVERIFY2(report.match(err).hasMatch(), qPrintable(err));
  }

  void ClosingTheWindowExitsWithZero() {
    const unsigned long window = StartProgram();
    QVERIFY(window != 0);
    display_->SendDeleteWindow(window);
    ExpectExitCodeZero();
  }

  void ClosingAfterAFailedCommandExitsWithZero() {
    const unsigned long window = StartProgram();
    QVERIFY(window != 0);
    // On to the box, a thread the board lacks, back to 見る.
    QVERIFY(TabToViewButton(window));
    QVERIFY(XDoTool(*display_,
                    {QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("9"),
                     QStringLiteral("9"), QStringLiteral("shift+Tab"), QStringLiteral("Return")}));
    // The error box, captioned with the application title.
    QTRY_COMPARE_WITH_TIMEOUT(display_->ViewableWindows(ApplicationTitle).size(), std::size_t{1},
                              30000);
    QVERIFY(Log().contains(QStringLiteral("GET /news4vip/dat/99.dat 404\n")));
    QVERIFY(XDoTool(*display_, {QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_VERIFY_WITH_TIMEOUT(display_->ViewableWindows(ApplicationTitle).empty(), 30000);
    QCOMPARE(program_.state(), QProcess::Running);
    const std::vector<unsigned long> windows = display_->ViewableWindows(Title);
    QCOMPARE(windows.size(), std::size_t{1});
    display_->SendDeleteWindow(windows.front());
    ExpectExitCodeZero();
  }

  // A menu launch gives no arguments: the window reaches the host saved with --save-host.
  void TheWindowWithoutArgumentsUsesTheSavedHost() {
    QTemporaryDir config;
    QVERIFY(config.isValid());
    QProcess save;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    save.setProcessEnvironment(environment);
    save.start(QStringLiteral(YOMIKAZE_PROGRAM),
               {QStringLiteral("--host"), QStringLiteral("127.0.0.1:") + port_,
                QStringLiteral("--save-host")});
    QVERIFY(save.waitForFinished(20000));
    QCOMPARE(save.exitCode(), 0);

    const unsigned long window = StartProgram({}, environment);
    QVERIFY(window != 0);
    QVERIFY(TabToViewButton(window));
    QVERIFY(XDoTool(*display_, {QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_VERIFY_WITH_TIMEOUT(
        Log().contains(QStringLiteral("GET /news4vip/dat/1154557058.dat 200\n")), 30000);
    display_->SendDeleteWindow(window);
    ExpectExitCodeZero();
  }

 private:
  QString LogPath() const { return logDir_.filePath(QStringLiteral("board.log")); }
  QString Log() const {
    QFile log(LogPath());
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
  }

  // Starts the program on the board (by --host, or as given); returns its window once it is
  // shown and settled (the toolkit may replace the first one it maps), or 0.
  unsigned long StartProgram() {
    return StartProgram({QStringLiteral("--host"), QStringLiteral("127.0.0.1:") + port_},
                        QProcessEnvironment::systemEnvironment());
  }
  unsigned long StartProgram(const QStringList& arguments, QProcessEnvironment environment) {
    environment.insert(QStringLiteral("DISPLAY"), display_->Name());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program_.setProcessEnvironment(environment);
    program_.start(QStringLiteral(YOMIKAZE_PROGRAM), arguments);
    if (!program_.waitForStarted(20000)) return 0;
    QDeadlineTimer deadline(60000);
    std::vector<unsigned long> previous;
    int steady = 0;
    while (!deadline.hasExpired() && program_.state() == QProcess::Running) {
      const std::vector<unsigned long> windows = display_->ViewableWindows(Title);
      steady = windows.size() == 1 && windows == previous ? steady + 1 : 0;
      if (steady == 10) return windows.front();
      previous = windows;
      QTest::qWait(100);
    }
    return 0;
  }

  // The view has the focus at start: Tab moves it to 見る. The engine takes the Tab in its own
  // time, so a key sent at once could still reach the page: this returns once the top bar shows
  // the focus on the button (its look changes), false when it does not within 10 s.
  bool TabToViewButton(unsigned long window) {
    if (!XDoTool(*display_, {QStringLiteral("windowfocus"), QStringLiteral("--sync"),
                             QString::number(window)}))
      return false;
    // The window may still repaint for its activation: the picture before the Tab is one that
    // held for 300 ms.
    const QRect topBar(0, 0, display_->ClientGeometry(window).width(), 30);
    QByteArray before = display_->Pixels(window, topBar);
    const bool steady = QTest::qWaitFor(
        [&] {
          QTest::qWait(300);
          const QByteArray now = display_->Pixels(window, topBar);
          return std::exchange(before, now) == now && !now.isEmpty();
        },
        10000);
    return steady && XDoTool(*display_, {QStringLiteral("key"), QStringLiteral("Tab")}) &&
           QTest::qWaitFor([&] { return display_->Pixels(window, topBar) != before; }, 10000);
  }

  void ExpectExitCodeZero() {
    QVERIFY2(program_.waitForFinished(30000), "the program did not end within 30 s");
    QCOMPARE(program_.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program_.exitCode(), 0);
  }

  std::unique_ptr<TVirtualDisplay> display_;
  QTemporaryDir logDir_;
  QProcess board_;
  QString port_;
  QProcess program_;
};

QTEST_GUILESS_MAIN(ProcessTest)
#include "ProcessTest.moc"
