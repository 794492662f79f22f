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
        LinesCase{"EqualLinesAllStay", "x\nx\nx", {"x", "x", "x"}}),
    [](const auto& row) { return row.param.name; });

}  // namespace
