// The reader's place, on the real engine. Pressing 見る again for the thread on the page brings
// the reader back to the post they were reading and marks the posts that came since, with a line
// before the first that N reaches; another thread, a thread that lost posts or a failed press in
// between start at the top with no marks. Zooming keeps the post at the top of the view.

#include <gtest/gtest.h>

#include <QTest>
#include <string>

#include "PageProbe.h"
#include "RealView.h"

namespace {

const char ThreadAddress[] = "http://127.0.0.1:8080/news4vip/dat/1154557058.dat";
const char OtherThreadAddress[] = "http://127.0.0.1:8080/news4vip/dat/1155000000.dat";

enum class TBetween { Nothing, FailedPress, OtherThread };

struct TUpdateCase {
  const char* Name;
  int PostsBefore;
  TBetween Between;
  int PostsAfter;
  bool PlaceKept;
  std::u16string NewLine;  // the line before the first new post, if any
  int FirstNew;
};

const TUpdateCase UpdateCases[] = {
    {"Grown", 60, TBetween::Nothing, 65, true, u"ここから新着 5 件", 61},
    {"Unchanged", 60, TBetween::Nothing, 60, true, u"", 0},
    {"Shrank", 60, TBetween::Nothing, 55, false, u"", 0},
    {"AnotherThread", 60, TBetween::OtherThread, 65, false, u"", 0},
    {"AfterAFailedPress", 60, TBetween::FailedPress, 65, false, u"", 0},
};

class ReaderPlace : public RealView {
 protected:
  ReaderPlace() {
    browser_.SetThreadAddress(ThreadAddress);
    browser_.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&browser_));
  }

  QVariant Evaluate(const QString& script) { return EvaluateInPage(*Page(), script); }
  void ViewPosts(int posts) {
    TLocalHttpClient http{{}, ThreadFile(posts, u"本文")};
    View(http);
  }
  // The post whose block is at the top of the view, and where its top is.
  QVariantList TopPost() {
    return Evaluate(
               QStringLiteral("(() => { const tag = document.firstChild.data;"
                              "  const at = document.elementFromPoint(20, 8);"
                              "  const block = at && at.closest(tag);"
                              "  return block ? [+block.getAttribute('n'),"
                              "    Math.round(block.getBoundingClientRect().top)] : [0, 0]; })()"))
        .toList();
  }
  // Scrolls the page so that post `number` starts 20 pixels above the top of the view.
  void ScrollTo(int number) {
    Evaluate(QStringLiteral("(() => { const tag = document.firstChild.data;"
                            "  const block = document.querySelector(`${tag}[n=\"%1\"]`);"
                            "  scrollBy(0, block.getBoundingClientRect().top + 20); })()")
                 .arg(number));
  }
  // The posts marked new, each with the line drawn before it ("" when none).
  QStringList NewPosts() {
    return Evaluate(QStringLiteral(
                        "(() => { const tag = document.firstChild.data;"
                        "  return [...document.querySelectorAll(`${tag}[new]`)].map(b => {"
                        "    const line = getComputedStyle(b, '::before').content;"
                        "    const shadow = getComputedStyle(b).boxShadow;"
                        "    return b.getAttribute('n') + (shadow === 'none' ? ' unmarked' : '') +"
                        "      (line === 'none' ? '' : ' ' + b.getAttribute('new')); }); })()"))
        .toStringList();
  }
  // Scrolls until post `number` starts 20 pixels above the top of the view; where it is.
  QVariantList ScrolledTo(int number) {
    QVariantList top;
    // Again until it holds: posts laid out as they come near the screen move the ones below.
    (void)QTest::qWaitFor(
        [&] {
          ScrollTo(number);
          top = TopPost();
          return top == QVariantList{number, -20};
        },
        30000);
    return top;
  }
};

class Update : public ReaderPlace, public ::testing::WithParamInterface<TUpdateCase> {};

TEST_P(Update, KeepsThePlaceAndMarksWhatIsNew) {
  const TUpdateCase& update = GetParam();
  ViewPosts(update.PostsBefore);
  const QVariantList before = ScrolledTo(30);
  ASSERT_EQ(before, (QVariantList{30, -20})) << "the page did not scroll to post 30";

  if (update.Between == TBetween::FailedPress) {
    TLocalHttpClient failing{{}, {}, true};
    View(failing);
  }
  if (update.Between == TBetween::OtherThread) browser_.SetThreadAddress(OtherThreadAddress);
  ViewPosts(update.PostsAfter);

  if (update.PlaceKept) {
    QVariantList after;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          after = TopPost();
          return after == before;
        },
        30000))
        << "post " << after.value(0).toInt() << " at " << after.value(1).toInt();
  } else {
    EXPECT_EQ(Evaluate(QStringLiteral("scrollY")).toInt(), 0);
  }

  QStringList expected;
  for (int number = update.FirstNew; number && number <= update.PostsAfter; ++number)
    expected << QString::number(number) + (number == update.FirstNew
                                               ? QStringLiteral(" ") + Text(update.NewLine)
                                               : QString());
  EXPECT_EQ(NewPosts(), expected);
  // The marks are the tools' drawing: the page's text as the reader selects it has none of them.
  EXPECT_FALSE(PlainText().contains(Text(u"新着")));

  if (update.FirstNew) {
    QTest::keyClick(browser_.findChild<QWebEngineView*>()->focusProxy(), Qt::Key_N);
    QVariantList reached;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          reached = TopPost();
          return reached.value(0).toInt() == update.FirstNew;
        },
        30000))
        << "N reached post " << reached.value(0).toInt();
  }
}

TEST_F(ReaderPlace, ZoomKeepsThePostAtTheTopOfTheView) {
  ViewPosts(200);
  ASSERT_EQ(ScrolledTo(100), (QVariantList{100, -20}));
  QWidget* page = browser_.findChild<QWebEngineView*>()->focusProxy();
  const std::pair<Qt::Key, double> steps[] = {
      {Qt::Key_Plus, 1.1}, {Qt::Key_Plus, 1.25}, {Qt::Key_Plus, 1.5}, {Qt::Key_0, 1.0}};
  for (const auto& [key, factor] : steps) {
    QTest::keyClick(page, key, Qt::ControlModifier);
    QVariantList top;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
          top = TopPost();
          return qFuzzyCompare(Page()->zoomFactor(), factor) && top.value(0).toInt() == 100 &&
                 qAbs(top.value(1).toInt() + 20) <= 2;
        },
        30000))
        << "at " << factor << ": post " << top.value(0).toInt() << " at " << top.value(1).toInt();
  }
}

INSTANTIATE_TEST_SUITE_P(Presses, Update, ::testing::ValuesIn(UpdateCases),
                         [](const auto& row) { return std::string(row.param.Name); });

}  // namespace
