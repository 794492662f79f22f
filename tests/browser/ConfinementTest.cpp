// No post takes the page from the reader: whatever a post's mark-up draws stays inside its own
// post's block, and nothing it writes restyles the page, as the reader sees it on the real
// engine. Each hostile post paints red; with the page scrolled to the posts before it, no red
// shows, and with it on screen, red shows only inside its own post.

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>
#include <string>
#include <utility>

#include "RealView.h"

namespace {

struct TTakeover {
  const char* Name;
  const char* Body;  // of post 30
};

const TTakeover Takeovers[] = {
    {"fixed_cover", R"(<div style="position:fixed;inset:0;z-index:99999;background:red">x</div>)"},
    {"fixed_cover_important",
     R"(<div style="position:fixed !important;top:0;left:0;width:100vw;height:100vh;)"
     R"(z-index:2147483647;background:red">x</div>)"},
    {"absolute_cover",
     R"(<div style="position:absolute;top:0;left:0;width:100%;height:99999px;background:red">)"
     R"(x</div>)"},
    {"negative_margin", R"(<div style="margin-top:-20000px;height:20000px;background:red"></div>)"},
    {"moved_up", R"(<div style="transform:translateY(-20000px);height:20000px;background:red">)"
                 R"(</div>)"},
    {"style_element", "<style>body,html,*{background:red !important}</style>"},
    {"style_in_svg", "<svg><style>body{background:red}</style></svg>"},
    {"style_sheet_from_data",
     R"(<link rel="stylesheet" href="data:text/css,body%7Bbackground:red%7D">)"},
    {"body_attributes", R"(<body bgcolor="red" style="background:red">)"},
    {"html_attributes", R"(<html style="background:red">)"},
    {"unclosed_fixed_block", R"(<div style="position:fixed;inset:0;background:red"><div><div>)"},
};

class Confinement : public RealView, public ::testing::WithParamInterface<TTakeover> {
 protected:
  QVariant Evaluate(const QString& script) { return EvaluateInPage(*Page(), script); }

  // Red pixels in the view as drawn, with the page scrolled so that `post`'s body is at the
  // top, once the drawing has settled.
  int RedPixelsWith(int post, QRect* hostile = nullptr) {
    QImage image;
    int red = -1, previous = -2;
    const bool settled = QTest::qWaitFor(
        [&] {
          Evaluate(QStringLiteral("document.getElementById('p%1').scrollIntoView()").arg(post));
          if (hostile) *hostile = Block(30);
          image = browser_.findChild<QWebEngineView*>()->grab().toImage();
          previous = std::exchange(red, Red(image, hostile ? *hostile : QRect()));
          return red == previous;
        },
        10000);
    EXPECT_TRUE(settled) << "the view kept changing";
    return red;
  }
  // Red pixels outside `allowed`.
  static int Red(const QImage& image, const QRect& allowed) {
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        red += c.red() > 200 && c.green() < 60 && c.blue() < 60 && !allowed.contains(x, y);
      }
    return red;
  }
  // Where post `post` lies in the view: from its first line to the next post's.
  QRect Block(int post) {
    const QRect start = ElementGeometry(*Page(), QStringLiteral("#h%1").arg(post));
    const QRect next = ElementGeometry(*Page(), QStringLiteral("#h%1").arg(post + 1));
    return QRect(0, start.top() - 2, 100000, next.top() - start.top() + 2);
  }
};

TEST_P(Confinement, AHostilePostDrawsOnlyInsideItsOwnPost) {
  std::string file;
  for (int i = 1; i <= 60; ++i)
    file += "<span id=\"h" + std::to_string(i) + "\">name</span><>sage<>2006/08/07<><span id=\"p" +
            std::to_string(i) + "\">" + Cp932(u"本文 ") + std::to_string(i) + "</span>" +
            (i == 30 ? GetParam().Body : "") + "\n";
  TLocalHttpClient http{{}, file};
  View(http);
  EXPECT_EQ(RedPixelsWith(1), 0) << "the posts before the hostile one";
  EXPECT_EQ(RedPixelsWith(50), 0) << "the posts after the hostile one";
  QRect hostile;
  EXPECT_EQ(RedPixelsWith(29, &hostile), 0) << "outside the hostile post";
  // The reader still reads the page: the first post's text is on it, as written.
  const QString text = PlainText();
  EXPECT_TRUE(text.contains(Text(u"本文 1")) && text.contains(Text(u"本文 60")));
}

INSTANTIATE_TEST_SUITE_P(Posts, Confinement, ::testing::ValuesIn(Takeovers),
                         [](const auto& row) { return std::string(row.param.Name); });

}  // namespace
