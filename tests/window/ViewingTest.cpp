// The real window with the real client against a board served on loopback: presses of 見る.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>
#include <optional>
#include <thread>

#include "CodePage.h"
#include "HelperProcessLine.h"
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

// A server on its own thread (the window blocks while it fetches) that answers one request with
// a head announcing `contentLength` bytes, sends none of them, and waits for the client to go.
class TAnnouncingServer {
 public:
  explicit TAnnouncingServer(std::uint64_t contentLength) {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(listener_, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    listen(listener_, 1);
    thread_ = std::thread([this, contentLength] {
      const int client = accept(listener_, nullptr, nullptr);
      if (client < 0) return;
      std::string request;
      char block[4096];
      for (ssize_t n; request.find("\r\n\r\n") == std::string::npos &&
                      (n = recv(client, block, sizeof block, 0)) > 0;)
        request.append(block, static_cast<std::size_t>(n));
      const std::string head =
          "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(contentLength) + "\r\n\r\n";
      send(client, head.data(), head.size(), MSG_NOSIGNAL);
      while (recv(client, block, sizeof block, 0) > 0) {
      }
      close(client);
    });
  }
  ~TAnnouncingServer() {
    thread_.join();
    close(listener_);
  }
  std::uint16_t Port() const { return port_; }

 private:
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::thread thread_;
};

// The sample board served over TLS by Debian's nginx, with a throwaway certificate authority
// (tls_board.py) that this process trusts through SSL_CERT_FILE, as any OpenSSL program would.
class THttpsBoard {
 public:
  THttpsBoard() {
    server_.start(QStringLiteral("python3"),
                  {QStringLiteral(TLS_BOARD), QStringLiteral(SAMPLE_BOARD)});
    const QList<QByteArray> line = FirstLineOf(server_, 60000).split(' ');
    if (line.size() != 2) return;
    port_ = line[0];
    qputenv("SSL_CERT_FILE", line[1]);
  }
  ~THttpsBoard() {
    // The authority is trusted for this board's tests alone.
    if (hadTrustFile_)
      qputenv("SSL_CERT_FILE", trustFile_);
    else
      qunsetenv("SSL_CERT_FILE");
    server_.closeWriteChannel();  // it stops nginx and removes its files
    if (!server_.waitForFinished(30000)) server_.kill();
  }
  // Empty when the board did not start.
  const QByteArray& Port() const { return port_; }

 private:
  const bool hadTrustFile_ = qEnvironmentVariableIsSet("SSL_CERT_FILE");
  const QByteArray trustFile_ = qgetenv("SSL_CERT_FILE");
  QProcess server_;
  QByteArray port_;
};

}  // namespace

class ViewingTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    boardPort_ = board_.Serve(WideCharToMultiByte(
        CP_ACP, u"名無しさん<>sage<>2006/08/07<>一つ目の書き込み\n<><><>二つ目\n"));
    QVERIFY(!boardPort_.isEmpty());
    SetThreadBoardHost("127.0.0.1:" + boardPort_.toStdString());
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

  // The window refuses a body far above any thread before the engine gets it, with its bound in
  // the message; the next press works.
  void BodyAboveTheWindowsBoundIsRefused() {
    {
      TAnnouncingServer server(WindowMaxBodySize + 1);
      SetThreadBoardHost("127.0.0.1:" + std::to_string(server.Port()));
      const QString box = PressAndReadBox(*Form1->Button1);
      SetThreadBoardHost("127.0.0.1:" + boardPort_.toStdString());
      QCOMPARE(box, QStringLiteral("Viewer | Max body size exceeded: the window shows threads of "
                                   "up to 64 MiB (--print reads larger ones)."));
    }
    QSignalSpy loaded(Page(), &QWebEnginePage::loadFinished);
    QCOMPARE(PressAndReadBox(*Form1->Button1), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.empty() && loaded.last().at(0).toBool(), 30000);
    QVERIFY2(PlainText().contains(QString::fromUtf8("二つ目")), qPrintable(PlainText()));
  }

  // The same press against an https board, the certificate verified.
  void PressShowsAThreadFromAnHttpsBoard() {
    const THttpsBoard board;
    QVERIFY(!board.Port().isEmpty());
    SetThreadBoardHost("https://localhost:" + board.Port().toStdString());
    Form1->Edit1->setText(QStringLiteral("1154557058"));
    QSignalSpy loaded(Page(), &QWebEnginePage::loadFinished);
    const QString box = PressAndReadBox(*Form1->Button1);
    SetThreadBoardHost("127.0.0.1:" + boardPort_.toStdString());
    QCOMPARE(box, QString());
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.empty() && loaded.last().at(0).toBool(), 30000);
    QVERIFY2(PlainText().contains(QString::fromUtf8("①マグカップ")), qPrintable(PlainText()));
  }

 private:
  QWebEnginePage* Page() const { return Form1->WebBrowser1->findChild<QWebEngineView*>()->page(); }
  QString PlainText() const { return SelectedPageText(*Page()); }

  TSampleBoard board_;
  QByteArray boardPort_;
  std::optional<TOpenForm1> form_;
};

YOMIKAZE_WINDOW_TEST_MAIN(ViewingTest)
#include "ViewingTest.moc"
