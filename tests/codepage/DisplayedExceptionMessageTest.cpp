#include <gtest/gtest.h>

#include <string>

#include "DisplayedExceptionMessage.h"

namespace {
struct TDisplayRow {
  const char* Name;
  std::string Message;
  std::string Shown;
};

class DisplayedExceptionMessageTest : public testing::TestWithParam<TDisplayRow> {};

TEST_P(DisplayedExceptionMessageTest, AppendsAFullStopOnlyAfterACharacterGreaterThanIt) {
  EXPECT_EQ(DisplayedExceptionMessage(GetParam().Message), GetParam().Shown);
}

// Messages are code page 932 bytes; double-byte characters are written as escaped bytes.
INSTANTIATE_TEST_SUITE_P(
    Rows, DisplayedExceptionMessageTest,
    testing::Values(
        TDisplayRow{"Empty", "", ""}, TDisplayRow{"Letter", "Read Timeout", "Read Timeout."},
        TDisplayRow{"StatusLine", "HTTP/1.1 404 Not Found", "HTTP/1.1 404 Not Found."},
        TDisplayRow{"Digit", "HTTP/1.0 404", "HTTP/1.0 404."},
        TDisplayRow{"Colon", "Error:", "Error:."},
        TDisplayRow{"Slash", "http://localhost/", "http://localhost/."},
        TDisplayRow{"QuestionMark", "Why?", "Why?."},
        TDisplayRow{"FullStop", "Connection Closed Gracefully.", "Connection Closed Gracefully."},
        TDisplayRow{"Exclamation", "Stop!", "Stop!"},
        TDisplayRow{"Parenthesis", "Failed (42)", "Failed (42)"}, TDisplayRow{"Comma", "a,", "a,"},
        TDisplayRow{"Hyphen", "a-", "a-"},
        TDisplayRow{"TrailingBlank", "Operation would block. ", "Operation would block. "},
        TDisplayRow{"LineFeed", "Line\n", "Line\n"},
        TDisplayRow{"TwoLinesEndingInFullStop", "Socket Error # 10061\r\nConnection refused.",
                    "Socket Error # 10061\r\nConnection refused."},
        TDisplayRow{"EmptySecondLine", "Socket Error # 11002\r\n", "Socket Error # 11002\r\n"},
        TDisplayRow{"NoFullStopOfItsOwn", "Directory not empty", "Directory not empty."},
        // 名無し
        TDisplayRow{"DoubleByte", "\x96\xBC\x96\xB3\x82\xB5", "\x96\xBC\x96\xB3\x82\xB5."},
        // 。, the ideographic full stop, is a double-byte character like any other.
        TDisplayRow{"IdeographicFullStop", "\x8A\xAE\x97\xB9\x81\x42", "\x8A\xAE\x97\xB9\x81\x42."},
        // ｱ, half-width katakana, is one byte above "."
        TDisplayRow{"HalfWidthKatakana", "\xB1", "\xB1."},
        // A lead byte takes the "." after it as its second byte: the last character is two bytes.
        TDisplayRow{"FullStopAsSecondByte", "a\x82.", "a\x82.."},
        TDisplayRow{"BlankAsSecondByte", "a\x82 ", "a\x82 ."},
        // 0x9F is a lead-byte value, but here the second byte of 0x88 0x9F; the "." after it
        // stands alone.
        TDisplayRow{"SecondByteWithLeadByteValue", "\x88\x9F.", "\x88\x9F."},
        TDisplayRow{"StrayLeadByteAtEnd", "abc\x82", "abc\x82."}),
    [](const testing::TestParamInfo<TDisplayRow>& row) { return std::string(row.param.Name); });
}  // namespace
