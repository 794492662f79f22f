// What a post's mark-up would fetch from elsewhere is never fetched: the engine asks for it,
// and the view blocks the request before it leaves, as mail readers block remote content. What
// it would show is a link instead, which the reader can open on the desktop.

#include <gtest/gtest.h>

#include <string>

#include "PageProbe.h"
#include "RealView.h"

namespace {

struct TRemoteMarkup {
  const char* Name;
  const char* Markup;  // "ADDRESS" stands for the server's address of this row's file
  bool Shown = true;   // whether it shows something (else it styles or prepares the page)
};

class RemoteContent : public RealView, public ::testing::WithParamInterface<TRemoteMarkup> {
 protected:
  // Where the link to `address` that stands for what the post would show is; empty if none.
  QRect LinkTo(const std::string& address) {
    const QVariantList r =
        EvaluateInPage(*Page(),
                       QStringLiteral("(() => { for (const e of document.getElementsByTagName("
                                      "  'yomikaze-tool')) { const a = e.shadowRoot &&"
                                      "  e.shadowRoot.querySelector('a');"
                                      "  if (a && a.textContent === '%1') { const r ="
                                      "    a.getBoundingClientRect();"
                                      "    return [r.left, r.top, r.width, r.height]; } }"
                                      "return []; })()")
                           .arg(QString::fromStdString(address)))
            .toList();
    if (r.size() != 4) return {};
    return QRect(qRound(r[0].toDouble()), qRound(r[1].toDouble()), qRound(r[2].toDouble()),
                 qRound(r[3].toDouble()));
  }
};

TEST_P(RemoteContent, IsNeverFetched) {
  TRecordingServer server;
  TRequestRecorder requests(*Page()->profile());
  const std::string path = std::string("/") + GetParam().Name;
  std::string markup = GetParam().Markup;
  for (std::size_t at; (at = markup.find("ADDRESS")) != std::string::npos;)
    markup.replace(at, 7, server.Address(path.c_str()));
  TLocalHttpClient http{{}, "name<>sage<>2006/08/07<>before" + markup + "after\n"};
  View(http);
  // The engine asked for it, so the post's mark-up took effect; the server heard nothing.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return !requests.Matching(QString::fromStdString(path)).empty(); }, 30000))
      << requests.Requests.join(' ').toStdString();
  EXPECT_TRUE(server.Paths.empty()) << server.Paths.join(' ').toStdString();
  EXPECT_TRUE(PlainText().contains(QStringLiteral("after")));
  if (!GetParam().Shown) return;
  // Shown as a link to it, which opens on the desktop.
  const std::string address = server.Address(path.c_str());
  QRect link;
  ASSERT_TRUE(QTest::qWaitFor([&] { return (link = LinkTo(address)).isValid(); }, 30000));
  TUrlHandlerDouble desktop;
  QTest::mouseClick(browser_.findChild<QWebEngineView*>()->focusProxy(), Qt::LeftButton, {},
                    link.center());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !desktop.Opened.empty(); }, 30000));
  EXPECT_EQ(desktop.Opened, QStringList{QString::fromStdString(address)});
  EXPECT_TRUE(server.Paths.empty()) << server.Paths.join(' ').toStdString();
}

// A hint to connect ahead or look a name up makes no connection either, although no request
// follows it for the view to block. The image after the hints shows that the engine has read
// them; a connection of the test's own, accepted after any the engine made, is then the first.
class RemoteHints : public RealView {};

TEST_F(RemoteHints, OpenNoConnection) {
  for (const char* hint : {"preconnect", "dns-prefetch", "preload"}) {
    SCOPED_TRACE(hint);
    TRecordingServer server;
    TRequestRecorder requests(*Page()->profile());
    const std::string hints = std::string("<link rel=\"") + hint + "\" href=\"" +
                              server.Address("/hint") + "\" as=\"image\">";
    TLocalHttpClient http{{},
                          "name<>sage<>2006/08/07<>before" + hints + "<img src=\"" +
                              server.Address("/after") + "\">after\n"};
    View(http);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requests.Matching("/after").empty(); }, 30000));
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, server.serverPort());
    ASSERT_TRUE(probe.waitForConnected(10000));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return server.Connections.contains(probe.localPort()); }, 30000));
    EXPECT_EQ(server.Connections, QList<quint16>{probe.localPort()});
    EXPECT_TRUE(server.Paths.empty()) << server.Paths.join(' ').toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Markup, RemoteContent,
    ::testing::Values(
        TRemoteMarkup{"image", R"(<img src="ADDRESS">)"},
        TRemoteMarkup{"image_set", R"(<img srcset="ADDRESS 2x">)"},
        TRemoteMarkup{"style_sheet", R"(<link rel="stylesheet" href="ADDRESS">)", false},
        TRemoteMarkup{"style_import", R"(<style>@import url("ADDRESS");</style>)", false},
        TRemoteMarkup{"background_in_style", R"x(<b style="background:url('ADDRESS')">b</b>)x",
                      false},
        TRemoteMarkup{"background_attribute", R"(<table background="ADDRESS"><tr><td>t</table>)"},
        TRemoteMarkup{"frame", R"(<iframe src="ADDRESS"></iframe>)"},
        TRemoteMarkup{"svg_image", R"(<svg><image href="ADDRESS" width="9" height="9"/></svg>)"},
        TRemoteMarkup{"prefetch", R"(<link rel="prefetch" href="ADDRESS">)", false},
        TRemoteMarkup{"video_poster", R"(<video poster="ADDRESS"></video>)"},
        TRemoteMarkup{"audio", R"(<audio src="ADDRESS" preload="auto"></audio>)"},
        TRemoteMarkup{"object", R"(<object data="ADDRESS"></object>)"},
        TRemoteMarkup{"embed", R"(<embed src="ADDRESS">)"},
        TRemoteMarkup{"image_input", R"(<input type="image" src="ADDRESS">)"}),
    [](const auto& row) { return std::string(row.param.Name); });

}  // namespace
