// The program as a process: its exit codes after a start-up failure.

#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

class ProcessTest : public QObject {
  Q_OBJECT
 private slots:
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
};

QTEST_GUILESS_MAIN(ProcessTest)
#include "ProcessTest.moc"
