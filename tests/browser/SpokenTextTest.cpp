// What the reading tools give a screen reader, on the real engine: with a listener, every post
// a group with a heading saying its number and what its decorations show, references naming
// their target, the program's rules between posts out of the reading, the document named after
// its thread, popups tied to their link and announced; without one, none of that pass is made.
// The page's text as selected and copied stays as written either way.

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QTest>
#include <string>
#include <vector>

#include "PageProbe.h"
#include "RealView.h"
#include "ReferenceProbe.h"
#include "ViewScripts.h"

namespace {

std::string Post(std::string_view id, std::string_view body) {
  return "name<>sage<>2006/08/07 12:34:56 ID:" + std::string(id) + "<>" + std::string(body) + "\n";
}
std::string Reference(int number) {
  return "<a id=\"r" + std::to_string(number) + "\" href=\"#\">&gt;&gt;" + std::to_string(number) +
         "</a>";
}

// An attribute of every post's block, in order; "-" for a block without it.
QString BlockAttributes(const QString& name) {
  return QStringLiteral(
             "[...document.getElementsByTagName(document.firstChild.data)]"
             ".map(b => b.getAttribute('%1') ?? '-').join('|')")
      .arg(name);
}
// The text of the tools' live region, if there is one.
const QString LiveText = QStringLiteral(
    "(() => { for (const host of document.documentElement.children) {"
    "  const live = host.shadowRoot && host.shadowRoot.querySelector('[aria-live]');"
    "  if (live) return live.textContent; } return null; })()");

class SpokenText : public RealView {
 protected:
  QVariant Evaluate(const QString& script) { return EvaluateInPage(*Page(), script); }
  QString Attribute(const QString& selector, const QString& name) {
    return Evaluate(QStringLiteral("document.querySelector('%1').getAttribute('%2')")
                        .arg(selector, name))
        .toString();
  }
  void Listen() { SetViewState(Page()->scripts(), QJsonObject{{"accessible", true}}); }
  void ViewPosts(const std::vector<std::string>& posts) {
    http_.Body.clear();
    for (const std::string& post : posts) http_.Body += post;
    View(http_);
  }
  // Post 1 and 3 by one poster; post 3 refers to post 1, post 4 to posts 1 to 2.
  void ViewThreadOfFour() {
    ViewPosts({Post("AAAAAAAA", Cp932(u"扇風機が首を振る <br> 二行目")), Post("BBBBBBBB", "two"),
               Post("AAAAAAAA", Reference(1) + " three"),
               Post("CCCCCCCC", "<a id=\"range\" href=\"#\">&gt;&gt;1-2</a> four")});
  }
  bool Announced(const QString& text) {
    return QTest::qWaitFor([&] { return Evaluate(LiveText).toString() == text; }, 30000);
  }

  TLocalHttpClient http_;
};

TEST_F(SpokenText, EveryPostIsAGroupWithAHeadingOfItsNumberRepliesAndIdPlace) {
  Listen();
  ViewThreadOfFour();
  ASSERT_TRUE(Announced(Text(u"4 件のレスを読み込みました")));
  EXPECT_EQ(Evaluate(BlockAttributes(QStringLiteral("role"))).toString(),
            QStringLiteral("article|article|article|article"));
  EXPECT_EQ(Evaluate(BlockAttributes(QStringLiteral("aria-label"))).toString(),
            Text(u"1 番のレス|2 番のレス|3 番のレス|4 番のレス"));
  const QString headings = QStringLiteral(
      "[...document.querySelectorAll('[role=heading]')]"
      ".map(h => h.getAttribute('aria-level') + ' ' + h.getAttribute('aria-label')).join('|')");
  EXPECT_EQ(Evaluate(headings).toString(),
            Text(u"2 1 番のレス、返信 2 件、この ID の 2 件中 1 件目|"
                 u"2 2 番のレス、返信 1 件、この ID の 1 件中 1 件目|"
                 u"2 3 番のレス、この ID の 2 件中 2 件目|"
                 u"2 4 番のレス、この ID の 1 件中 1 件目"));
  // The rule the program ends each post with is no separator to read.
  EXPECT_EQ(Evaluate(QStringLiteral("[...document.getElementsByTagName('hr')]"
                                    ".every(hr => hr.getAttribute('aria-hidden') === 'true')"))
                .toBool(),
            true);
}

TEST_F(SpokenText, AReferenceNamesItsTargetAndHowItBegins) {
  Listen();
  ViewThreadOfFour();
  ASSERT_TRUE(Announced(Text(u"4 件のレスを読み込みました")));
  EXPECT_EQ(Attribute(QStringLiteral("#r1"), QStringLiteral("aria-description")),
            Text(u"1 番のレスへ: 扇風機が首を振る 二行目"));
  EXPECT_EQ(Attribute(QStringLiteral("#range"), QStringLiteral("aria-description")),
            Text(u"1 番から 2 番のレスへ: 扇風機が首を振る 二行目"));
}

TEST_F(SpokenText, TheSpokenTextLeavesThePagesTextAsWritten) {
  ViewThreadOfFour();
  const QString unheard = PlainText();
  Listen();
  ViewThreadOfFour();
  ASSERT_TRUE(Announced(Text(u"4 件のレスを読み込みました")));
  EXPECT_EQ(PlainText(), unheard);
  EXPECT_FALSE(PlainText().contains(Text(u"番のレス")));
}

TEST_F(SpokenText, TheDocumentIsNamedAfterItsThreadAndAPostsTitleKeepsItsText) {
  Listen();
  browser_.SetThreadAddress("http://127.0.0.1/news4vip/dat/1154557058.dat");
  const std::vector<std::string> posts{Post("AAAAAAAA", "one"),
                                       Post("BBBBBBBB", "<title>posted title</title>")};
  ViewPosts(posts);
  ASSERT_TRUE(Announced(Text(u"2 件のレスを読み込みました")));
  EXPECT_EQ(Page()->title(), Text(u"スレ 1154557058"));
  EXPECT_EQ(
      Evaluate(QStringLiteral("document.getElementsByTagName('title')[1].textContent")).toString(),
      QStringLiteral("posted title"));
  // With the thread's title in its first line, the name has it first.
  ViewPosts({"name<>sage<>2006/08/07 12:34:56 ID:AAAAAAAA<>one<>" + Cp932(u"扇風機のスレ") + "\n",
             posts[1]});
  ASSERT_TRUE(Announced(Text(u"2 件のレスを読み込みました")));
  EXPECT_EQ(Page()->title(), Text(u"扇風機のスレ (スレ 1154557058)"));
}

TEST_F(SpokenText, WithoutAListenerThePostsAreLeftAloneButDecorationsStillSayWhatTheyAre) {
  ViewThreadOfFour();
  ASSERT_TRUE(QTest::qWaitFor([&] { return DrawnLabels(*Page()).size() >= 4; }, 30000))
      << DrawnLabels(*Page()).join(QLatin1Char(' ')).toStdString();
  EXPECT_EQ(Evaluate(BlockAttributes(QStringLiteral("role"))).toString(),
            QStringLiteral("-|-|-|-"));
  EXPECT_EQ(Evaluate(QStringLiteral("document.querySelectorAll('[role=heading]').length")).toInt(),
            0);
  EXPECT_TRUE(Evaluate(LiveText).isNull());
  const QString decorations = QStringLiteral(
      "[...document.querySelectorAll('yomikaze-tool[role=button]')]"
      ".map(d => d.getAttribute('aria-label')).join('|')");
  EXPECT_EQ(Evaluate(decorations).toString(),
            Text(u"返信 2 件|この ID の 2 件中 1 件目|返信 1 件|この ID の 1 件中 1 件目|"
                 u"この ID の 2 件中 2 件目|この ID の 1 件中 1 件目"));
}

TEST_F(SpokenText, APopupIsTiedToItsLinkAndAnnounced) {
  Listen();
  ViewThreadOfFour();
  ASSERT_TRUE(Announced(Text(u"4 件のレスを読み込みました")));
  browser_.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&browser_));
  QWidget* page = browser_.findChild<QWebEngineView*>()->focusProxy();
  QTest::mouseMove(page, ElementGeometry(*Page(), QStringLiteral("#r1")).center());
  ASSERT_TRUE(Announced(Text(u"1 番のレスのポップアップ")));
  const QString popup = Attribute(QStringLiteral("#r1"), QStringLiteral("aria-details"));
  ASSERT_FALSE(popup.isEmpty());
  EXPECT_EQ(Evaluate(QStringLiteral("(() => { const d = document.getElementById('%1')"
                                    "  .shadowRoot.querySelector('[role=dialog]');"
                                    "  return d.getAttribute('aria-label'); })()")
                         .arg(popup))
                .toString(),
            Text(u"1 番のレスのポップアップ"));
  // Away from it: the popup closes and the link no longer points at it.
  QTest::mouseMove(page, {2, 2});
  EXPECT_TRUE(QTest::qWaitFor([&] { return PopupTexts(*Page()).isEmpty(); }, 30000));
  EXPECT_FALSE(
      Evaluate(QStringLiteral("document.querySelector('#r1').hasAttribute('aria-details')"))
          .toBool());
}

}  // namespace
