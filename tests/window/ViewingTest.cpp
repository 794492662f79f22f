// The real window with the real client against a board served on loopback: presses of 見る.

#include <QMessageBox>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>
#include <optional>

#include "CodePage.h"
#include "OpenForm1.h"
#include "SampleBoard.h"
#include "SelectedPageText.h"
#include "ThreadCore.h"
#include "Unit1.h"
#include "WindowTestMain.h"

namespace {

// Presses the button and returns the text of the error box it brought up ("" if none),
// closing the box.
QString PressAndReadBox(TButton& button) {
  QString text;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      text = box->windowTitle() + QStringLiteral(" | ") + box->text();
      box->button(QMessageBox::Ok)->click();
    }
  });
  poll.start(10);
  QTest::mouseClick(&button, Qt::LeftButton);
  return text;
}

}  // namespace

class ViewingTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    const QByteArray port = board_.Serve(WideCharToMultiByte(
        CP_ACP, u"名無しさん<>sage<>2006/08/07<>一つ目の書き込み\n<><><>二つ目\n"));
    QVERIFY(!port.isEmpty());
    SetThreadBoardHost("127.0.0.1:" + port.toStdString());
  }
  void init() {
    form_.emplace();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
  }
  void cleanup() { form_.reset(); }

  void PressShowsThePosts() {
    QSignalSpy loaded(Page(), &QWebEnginePage::loadFinished);
    QCOMPARE(PressAndReadBox(*Form1->Button1), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.empty() && loaded.last().at(0).toBool(), 30000);
    const QString page = PlainText();
    QVERIFY2(page.contains(QString::fromUtf8("1 : 名無しさん[sage] 2006/08/07")), qPrintable(page));
    QVERIFY2(page.contains(QString::fromUtf8("一つ目の書き込み")), qPrintable(page));
    QVERIFY2(page.contains(QString::fromUtf8("二つ目")), qPrintable(page));
  }

  void NotFoundShowsItsStatusLineAndTheNextPressWorks() {
    Form1->Edit1->setText(QStringLiteral("999"));
    QCOMPARE(PressAndReadBox(*Form1->Button1), QStringLiteral("Viewer | HTTP/1.1 404 Not Found."));
    QCOMPARE(Form1->Edit1->text(), QStringLiteral("999"));
    QVERIFY(Form1->isVisible());

    Form1->Edit1->setText(QStringLiteral("1154557058"));
    QSignalSpy loaded(Page(), &QWebEnginePage::loadFinished);
    QCOMPARE(PressAndReadBox(*Form1->Button1), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.empty() && loaded.last().at(0).toBool(), 30000);
    QVERIFY2(PlainText().contains(QString::fromUtf8("二つ目")), qPrintable(PlainText()));
  }

 private:
  QWebEnginePage* Page() const { return Form1->WebBrowser1->findChild<QWebEngineView*>()->page(); }
  QString PlainText() const { return SelectedPageText(*Page()); }

  TSampleBoard board_;
  std::optional<TOpenForm1> form_;
};

YOMIKAZE_WINDOW_TEST_MAIN(ViewingTest)
#include "ViewingTest.moc"
