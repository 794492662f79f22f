#pragma once

// Looking at the real page from a test: scripts in the application's world (the page's own
// scripts are off), where an element is, the requests the page makes, a stand-in for the desktop's
// URL handler, and a loopback server that notes what the engine asks of it.

#include <QDesktopServices>
#include <QRect>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineUrlRequestInterceptor>
#include <memory>
#include <optional>
#include <string>

// What the engine answers later, kept alive for as long as it may call back: after a wait
// that ran out, a late answer must not write into the waiting function's returned frame.
template <class T>
struct TEngineAnswer {
  T Value{};
  bool Done = false;
};

// Waits up to 30 s for `ask` to be answered; the answer, or nothing after that.
template <class T, class Ask>
std::optional<T> AwaitEngine(Ask ask) {
  auto answer = std::make_shared<TEngineAnswer<T>>();
  ask([answer](const T& value) {
    answer->Value = value;
    answer->Done = true;
  });
  if (!QTest::qWaitFor([&] { return answer->Done; }, 30000)) return std::nullopt;
  return answer->Value;
}

// The result of a script in the application's world, within 30 s (invalid after that).
inline QVariant EvaluateInPage(QWebEnginePage& page, const QString& script) {
  return AwaitEngine<QVariant>([&](auto callback) {
           page.runJavaScript(script, QWebEngineScript::ApplicationWorld, callback);
         })
      .value_or(QVariant());
}

// The page's mark-up as the engine gives it, within 30 s (empty after that).
inline QString PageHtml(QWebEnginePage& page) {
  return AwaitEngine<QString>([&](auto callback) { page.toHtml(callback); }).value_or(QString());
}

// The page's mark-up as written: without what the view adds around it (the comment naming the
// token of the posts' blocks, the blocks' style, and the block each post stands in).
inline QString WrittenHtml(QString html) {
  const QRegularExpressionMatch token =
      QRegularExpression(QStringLiteral("^<!--(y-[0-9a-f]{16})-->")).match(html);
  if (!token.hasMatch()) return html;
  const QString tag = token.captured(1);
  html.remove(0, token.capturedLength());
  html.remove(QRegularExpression(QStringLiteral("<style>%1[^<]*</style>").arg(tag)));
  html.remove(QRegularExpression(QStringLiteral("</?%1( [^>]*)?>").arg(tag)));
  return html;
}

// Where the element the script `expression` gives is in the view, in the view's pixels at zoom
// 1; empty when it gives none.
inline QRect GeometryOf(QWebEnginePage& page, const QString& expression) {
  const QVariantList r =
      EvaluateInPage(page, QStringLiteral("(() => { const e = %1;"
                                          "if (!e) return []; const r = e.getBoundingClientRect();"
                                          "return [r.left, r.top, r.width, r.height]; })()")
                               .arg(expression))
          .toList();
  if (r.size() != 4) return {};
  return QRect(qRound(r[0].toDouble()), qRound(r[1].toDouble()), qRound(r[2].toDouble()),
               qRound(r[3].toDouble()));
}

// Where the first element matching `selector` is in the view, in the view's pixels at zoom 1;
// empty when there is none.
inline QRect ElementGeometry(QWebEnginePage& page, const QString& selector) {
  return GeometryOf(page, QStringLiteral("document.querySelector('%1')").arg(selector));
}

// Stands in for the desktop's handler of web and mail addresses while it exists.
class TUrlHandlerDouble : public QObject {
  Q_OBJECT
 public:
  TUrlHandlerDouble() {
    for (const char* scheme : {"http", "https", "mailto"})
      QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Open");
  }
  ~TUrlHandlerDouble() override {
    for (const char* scheme : {"http", "https", "mailto"})
      QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
  }
  QStringList Opened;

 public slots:
  void Open(const QUrl& url) { Opened << url.toString(); }
};

// A server on loopback that notes the paths asked of it and answers each with a tiny page.
class TRecordingServer : public QTcpServer {
 public:
  TRecordingServer() {
    listen(QHostAddress::LocalHost);
    connect(this, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = nextPendingConnection()) {
        Connections << socket->peerPort();
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
          const QList<QByteArray> request = socket->readLine().split(' ');
          if (request.size() > 1) Paths << QString::fromLatin1(request[1]);
          socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
          socket->disconnectFromHost();
        });
      }
    });
  }
  std::string Address(const char* path) const {
    return "http://127.0.0.1:" + std::to_string(serverPort()) + path;
  }
  QStringList Paths;
  QList<quint16> Connections;  // the client port of each connection, in the order accepted
};

// Notes every request the page of `profile` makes, on its way to the view's own interceptor,
// which still decides on each, while it exists.
class TRequestRecorder : public QWebEngineUrlRequestInterceptor {
 public:
  explicit TRequestRecorder(QWebEngineProfile& profile)
      : profile_(profile), inner_(profile.findChild<QWebEngineUrlRequestInterceptor*>()) {
    profile_.setUrlRequestInterceptor(this);
  }
  ~TRequestRecorder() override { profile_.setUrlRequestInterceptor(inner_); }
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    Requests << info.requestUrl().toString();
    if (inner_) inner_->interceptRequest(info);
  }
  // Those whose address holds `part`.
  QStringList Matching(const QString& part) const { return Requests.filter(part); }
  QStringList Requests;

 private:
  QWebEngineProfile& profile_;
  QWebEngineUrlRequestInterceptor* inner_;
};
