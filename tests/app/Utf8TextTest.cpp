/*
 * Checks the conversions between UTF-8 and UTF-16 in both directions. The two treat bad input
 * differently: decoding refuses the whole text by returning an empty optional, while encoding
 * replaces each unpaired surrogate and carries on. Tables cover the boundaries and the malformed
 * forms, and a final loop sends every valid code point through AppendUtf8 and back through
 * Utf8ToUtf16.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Utf8Text.h"

namespace {
struct TDecodeRow {
  const char* Name;
  // A std::string, not a pointer, so that a row can hold a zero byte; such a row must give its
  // length, as a plain literal would end at the zero.
  std::string Utf8;
  // Empty means refused. The empty text is well formed and gives an empty string instead.
  std::optional<std::u16string> Utf16;
};

class Utf8ToUtf16Test : public testing::TestWithParam<TDecodeRow> {};

TEST_P(Utf8ToUtf16Test, DecodesWellFormedTextAndRefusesTheRest) {
  EXPECT_EQ(Utf8ToUtf16(GetParam().Utf8), GetParam().Utf16);
}

// The overlong rows spell U+002F in two, three and four bytes, though one byte is enough. ED A0 80
// would decode to the surrogate U+D800, and F4 90 80 80 to U+110000, one past the highest code
// point. A fault anywhere refuses the whole text: "a\x80" does not give "a". Split literals keep a
// following "a" from being read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Rows, Utf8ToUtf16Test,
    testing::Values(TDecodeRow{"Empty", "", u""}, TDecodeRow{"Ascii", "1154557058", u"1154557058"},
                    TDecodeRow{"TwoBytes", "\xC3\xA9", u"\u00E9"},
                    TDecodeRow{"ThreeBytes", "\xE3\x82\xB9\xE3\x83\xAC", u"\u30B9\u30EC"},
                    TDecodeRow{"LastOfThreeBytes", "\xEF\xBF\xBF", u"\uFFFF"},
                    TDecodeRow{"FourBytesToAPair", "\xF0\x9F\x98\x80", u"\U0001F600"},
                    TDecodeRow{"HighestCodePoint", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
                    TDecodeRow{"NulIsACharacter", std::string("a\0b", 3),
                               std::u16string(u"a\0b", 3)},
                    TDecodeRow{"OverlongTwoBytes", "\xC0\xAF", std::nullopt},
                    TDecodeRow{"OverlongThreeBytes", "\xE0\x80\xAF", std::nullopt},
                    TDecodeRow{"OverlongFourBytes", "\xF0\x80\x80\xAF", std::nullopt},
                    TDecodeRow{"EncodedSurrogate", "\xED\xA0\x80", std::nullopt},
                    TDecodeRow{"AboveHighestCodePoint", "\xF4\x90\x80\x80", std::nullopt},
                    TDecodeRow{"LeadByteF5", "\xF5\x80\x80\x80", std::nullopt},
                    TDecodeRow{"StrayContinuation", "a\x80", std::nullopt},
                    TDecodeRow{"CutShort", "\xE3\x82", std::nullopt},
                    TDecodeRow{"ContinuationMissing",
                               "\xE3\x82"
                               "a",
                               std::nullopt},
                    TDecodeRow{"ByteFF", "\xFF", std::nullopt},
                    // Code page 932 bytes given where UTF-8 was expected: ス
                    TDecodeRow{"Cp932Bytes", "\x83\x58", std::nullopt}),
    [](const testing::TestParamInfo<TDecodeRow>& row) { return std::string(row.param.Name); });

struct TEncodeRow {
  const char* Name;
  std::u16string Utf16;
  std::string Utf8;
};

class AppendUtf8Test : public testing::TestWithParam<TEncodeRow> {};

TEST_P(AppendUtf8Test, AppendsTheUtf8FormAfterWhatIsThere) {
  // Starts with text already in place, so an implementation that overwrote the output instead of
  // appending would fail.
  std::string out = "x";
  AppendUtf8(GetParam().Utf16, out);
  EXPECT_EQ(out, "x" + GetParam().Utf8);
}

// EF BF BD is U+FFFD, the replacement character. One is written for each unpaired surrogate, so a
// reversed pair gives two, and the letter after a lone high surrogate is kept.
INSTANTIATE_TEST_SUITE_P(
    Rows, AppendUtf8Test,
    testing::Values(TEncodeRow{"Empty", u"", ""}, TEncodeRow{"Ascii", u"<hr>", "<hr>"},
                    TEncodeRow{"TwoBytes", u"\u00E9", "\xC3\xA9"},
                    TEncodeRow{"ThreeBytes", u"\u540D\u7121", "\xE5\x90\x8D\xE7\x84\xA1"},
                    TEncodeRow{"HalfWidthKatakana", u"\uFF71", "\xEF\xBD\xB1"},
                    TEncodeRow{"Pair", u"\U0001F600", "\xF0\x9F\x98\x80"},
                    TEncodeRow{"LoneHighSurrogateAtEnd", u"a\xD83D", "a\xEF\xBF\xBD"},
                    TEncodeRow{"HighSurrogateBeforeLetter",
                               u"\xD83D"
                               "a",
                               "\xEF\xBF\xBD"
                               "a"},
                    TEncodeRow{"LoneLowSurrogate", u"\xDE00", "\xEF\xBF\xBD"},
                    TEncodeRow{"ReversedPair", u"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"}),
    [](const testing::TestParamInfo<TEncodeRow>& row) { return std::string(row.param.Name); });

TEST(Utf8TextTest, EveryCodePointSurvivesTheRoundTrip) {
  for (char32_t codePoint = 0; codePoint <= 0x10FFFF; ++codePoint) {
    // Surrogates are not characters by themselves; AppendUtf8 would turn them into U+FFFD and they
    // could not come back.
    if (codePoint >= 0xD800 && codePoint <= 0xDFFF) continue;
    std::u16string text;
    if (codePoint < 0x10000) {
      text += static_cast<char16_t>(codePoint);
    } else {
      // The pair is computed here, independently of the code under test. For U+1F600 the offset is
      // 0xF600: its upper bits give 0x3D, hence D83D, and its low ten bits give 0x200, hence DE00.
      text += static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
      text += static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
    }
    std::string utf8;
    AppendUtf8(text, utf8);
    // Checking the length as well catches an encoder and decoder that agree with each other on a
    // form longer than needed.
    const std::size_t expectedLength = codePoint < 0x80      ? 1
                                       : codePoint < 0x800   ? 2
                                       : codePoint < 0x10000 ? 3
                                                             : 4;
    // Fatal, so that a general fault stops at the first code point instead of reporting over a
    // million. The cast makes it print as a hexadecimal number.
    ASSERT_EQ(utf8.size(), expectedLength) << std::hex << static_cast<unsigned>(codePoint);
    ASSERT_EQ(Utf8ToUtf16(utf8), text) << std::hex << static_cast<unsigned>(codePoint);
  }
}
}  // namespace
