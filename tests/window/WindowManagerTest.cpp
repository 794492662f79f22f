// The main window under a real window manager: its outer frame at the stored place and size,
// and the layout inside it after the manager resizes it.

#include <QProcess>
#include <optional>

#include "OpenForm1.h"
#include "Unit1.h"
#include "WindowTestMain.h"

class WindowManagerTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }
  void init() {
    form_.emplace();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
  }
  void cleanup() { form_.reset(); }

  void OuterFrameIsTheStoredBounds() {
    QTRY_VERIFY(Form1->frameGeometry().size() != Form1->size());
    QTRY_COMPARE(Form1->frameGeometry(), QRect(192, 114, 696, 480));
    QVERIFY(Form1->size().width() < 696 && Form1->size().height() < 480);
  }

  void LayoutHoldsAfterTheManagerResizes() {
    QTRY_COMPARE(Form1->frameGeometry(), QRect(192, 114, 696, 480));
    // The web engine clears DISPLAY from the environment once it has started.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"),
                       QString::fromLocal8Bit(qgetenv("WINDOW_MANAGER_DISPLAY")));
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral("xdotool"),
               {QStringLiteral("windowsize"), QString::number(Form1->winId()),
                QStringLiteral("500"), QStringLiteral("300")});
    QVERIFY(tool.waitForFinished(20000));
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
    QTRY_COMPARE(Form1->size(), QSize(500, 300));
    const int bar = Form1->Panel1->height();
    QCOMPARE(Form1->Panel1->geometry(), QRect(0, 0, 500, bar));
    QCOMPARE(Form1->StatusBar1->geometry(), QRect(0, 300 - 19, 500, 19));
    QCOMPARE(Form1->WebBrowser1->geometry(), QRect(0, bar, 500, 300 - 19 - bar));
    QVERIFY(Form1->StatusBar1->isSizeGripEnabled());
  }

 private:
  std::optional<TOpenForm1> form_;
};

YOMIKAZE_WINDOW_TEST_MAIN(WindowManagerTest)
#include "WindowManagerTest.moc"
