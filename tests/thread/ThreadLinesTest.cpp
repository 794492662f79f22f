/*
 * Checks how a thread's text is cut into lines, one table row a case, all run through a single
 * test body. LF, CR and CR LF each end a line, a NUL ends the text, and a final break opens no
 * further line. The result list starts filled, so a splitter that appended instead of replacing
 * would fail.
 */
#include <gtest/gtest.h>

#include "ThreadCore.h"

namespace {

struct LinesCase {
  const char* name;
  std::string text;
  TLineList lines;
};

class SplitThreadLinesTest : public testing::TestWithParam<LinesCase> {};

TEST_P(SplitThreadLinesTest, GivesTheLinesOfTheText) {
  TLineList lines{"left over from an earlier call"};
  SplitThreadLines(GetParam().text, lines);
  EXPECT_EQ(lines, GetParam().lines);
}

using namespace std::string_literals;

// Lines for the rows past sixteen bytes; the expected lines view them.
const std::string kA17(17, 'a');
const std::string kB31(31, 'b');
const std::string kC16(16, 'c');
const std::string kD40(40, 'd');

// The s suffix keeps a NUL inside the literal; without it the string would stop there. In CrCrLf
// the first CR stands alone and the second pairs with the LF, which leaves one empty line between
// a and b.
INSTANTIATE_TEST_SUITE_P(
    Breaks, SplitThreadLinesTest,
    testing::Values(
        LinesCase{"Empty", "", {}}, LinesCase{"LfEach", "a\nb\n", {"a", "b"}},
        LinesCase{"NoFinalBreak", "a\nb", {"a", "b"}},
        LinesCase{"EmptyLineKept", "a\n\n", {"a", ""}}, LinesCase{"LoneLf", "\n", {""}},
        LinesCase{"CrLf", "\r\n", {""}}, LinesCase{"LfCrIsTwoBreaks", "\n\r", {"", ""}},
        LinesCase{"LoneCr", "a\rb", {"a", "b"}}, LinesCase{"CrLfBetween", "a\r\nb", {"a", "b"}},
        LinesCase{"LfCrBetween", "a\n\rb", {"a", "", "b"}},
        LinesCase{"CrCrLf", "a\r\r\nb", {"a", "", "b"}}, LinesCase{"CrAtEnd", "a\r", {"a"}},
        LinesCase{"NulEndsText", "a\nb\0c\nd"s, {"a", "b"}}, LinesCase{"NulFirst", "\0a\nb"s, {}},
        LinesCase{"LeadByteBeforeLf", "\x82\n\x81\r\nx", {"\x82", "\x81", "x"}},
        LinesCase{"EqualLinesAllStay", "x\nx\nx", {"x", "x", "x"}},
        // Lines longer than the sixteen bytes looked at a step, each break at another place.
        LinesCase{"LongLines",
                  kA17 + "\r\n" + kB31 + "\r" + kC16 + "\n\r" + kD40,
                  {kA17, kB31, kC16, "", kD40}},
        LinesCase{"NulInLongLine", kA17 + "\n" + kB31 + "\0c\nd"s, {kA17, kB31}},
        LinesCase{"NulRightAfterBreak", kA17 + "\r\n\0"s + kD40, {kA17}}),
    [](const auto& row) { return row.param.name; });

}  // namespace
