/*
 * Decodes code page 932 bytes to UTF-16 and compares the text with fixed expectations. The rows of
 * kRows go through one parameterised test, which converts each of them under two code page
 * numbers. Separate tests move a high byte through a long ASCII run and check that another code
 * page is refused.
 */
#include <gtest/gtest.h>

#include "CodePage.h"
#include "Exception.h"
#include "RowName.h"

namespace {

// The description also becomes the test's name through RowName, which drops everything but ASCII
// letters and digits. Two descriptions that differ only in signs or spaces would therefore clash.
struct DecodeRow {
  const char* what;
  std::string bytes;
  std::u16string text;
};

class DecodeRows : public testing::TestWithParam<DecodeRow> {};

// CP_ACP must give the same text as 932, whatever the locale of the machine running the test.
TEST_P(DecodeRows, ConvertsAsTheSystemTableDoes) {
  const DecodeRow& row = GetParam();
  EXPECT_EQ(MultiByteToWideChar(932, row.bytes), row.text);
  EXPECT_EQ(MultiByteToWideChar(CP_ACP, row.bytes), row.text);
}

using namespace std::string_literals;

// A lead byte followed by a byte that cannot be second gives U+30FB alone, and that byte is
// decoded by itself: 0x82 before "<>x" gives four characters. A possible but undefined pair is
// consumed whole, so 0x85 0x40 "x" gives two. In the user-defined area each lead byte covers 188
// characters, as 0x7F is skipped: 0xF0 0x40 is U+E000, 0xF0 0x80 is U+E03F and 0xF1 0x40 is
// U+E0BC.
const DecodeRow kRows[] = {
    {"empty", "", u""},
    {"ascii with NUL kept", "a\0b"s, u"a\0b"s},
    {"nanashi name 名無し", "\x96\xBC\x96\xB3\x82\xB5", u"\u540D\u7121\u3057"},
    {"0x81 before ] is a hyphen", "\x81]", u"\u2010"},
    {"backslash and tilde stay ascii", "\x5C\x7E", u"\\~"},
    {"0x80", "\x80", u"\u0080"},
    {"0xA0", "\xA0", u"\uF8F0"},
    {"0xFD-0xFF", "\xFD\xFE\xFF", u"\uF8F1\uF8F2\uF8F3"},
    {"half-width katakana ends", "\xA1\xB1\xDF", u"\uFF61\uFF71\uFF9F"},
    {"stray lead byte at end", "a\x81", u"a\u30FB"},
    {"lead byte alone", "\xE0", u"\u30FB"},
    {"lead byte before CR LF keeps the break", "\x81\r\n", u"\u30FB\r\n"},
    {"lead byte before separator keeps it", "\x82<>x", u"\u30FB<>x"},
    {"lead byte before 0x7F keeps it", "\x81\x7F", u"\u30FB\u007F"},
    {"lead byte before 0xFD keeps it", "\x81\xFD", u"\u30FB\uF8F1"},
    {"lead byte before 0x3F keeps it", "\x9F?", u"\u30FB?"},
    {"lead byte pairs with a lead byte", "\x81\x81@", u"\uFF1D@"},
    {"undefined pair in a defined row", "\x81\xAD", u"\u30FB"},
    {"undefined pair, empty row 0x85", "\x85\x40x", u"\u30FBx"},
    {"undefined pair, empty lead 0xEF", "\xEF\x40", u"\u30FB"},
    {"undefined pair after last IBM character", "\xFC\x4B\xFC\x4C", u"\u9ED1\u30FB"},
    {"first kanji level 1", "\x88\x9F", u"\u4E9C"},
    {"gap after level 1", "\x98\x73", u"\u30FB"},
    {"last kanji level 2", "\xEA\xA4", u"\u7199"},
    {"system variants of JIS symbols", "\x81\x5C\x81\x5F\x81\x60\x81\x7C",
     u"\u2015\uFF3C\uFF5E\uFF0D"},
    {"NEC row 13", "\x87\x40\x87\x54\x87\x90", u"\u2460\u2160\u2252"},
    {"NEC-selected IBM rows", "\xED\x40\xEE\xEF", u"\u7E8A\u2170"},
    {"IBM rows", "\xFA\x40\xFA\x5C", u"\u2170\u7E8A"},
    {"user-defined area first", "\xF0\x40", u"\uE000"},
    {"user-defined area around 0x7F", "\xF0\x7E\xF0\x80", u"\uE03E\uE03F"},
    {"user-defined area second lead", "\xF1\x40", u"\uE0BC"},
    {"user-defined area last", "\xF9\xFC", u"\uE757"},
};

INSTANTIATE_TEST_SUITE_P(Cp932, DecodeRows, testing::ValuesIn(kRows),
                         [](const auto& row) { return RowName(row.param.what); });

// The ASCII runs are copied eight bytes at a time: a double-byte character, a stray lead byte
// or a single high byte must be found at every offset within and after such a run. The bytes
// after the insert are digits, which cannot be second bytes.
TEST(DecodeAsciiRuns, HighBytesAtEveryOffset) {
  struct Insert {
    std::string bytes;
    std::u16string text;
  };
  const Insert inserts[] = {{"\x96\xBC", u"\u540D"}, {"\x81", u"\u30FB"}, {"\xB1", u"\uFF71"}};
  for (const Insert& insert : inserts) {
    // The ASCII bytes number 39 in each case, so only the place of the insert changes. At 39
    // nothing follows it, which makes 0x81 a stray lead byte at the end of the input.
    for (std::size_t before = 0; before <= 39; ++before) {
      SCOPED_TRACE(testing::Message() << "offset " << before << ", insert " << insert.bytes);
      const std::size_t after = 39 - before;
      const std::string bytes = std::string(before, 'a') + insert.bytes + std::string(after, '0');
      const std::u16string text =
          std::u16string(before, u'a') + insert.text + std::u16string(after, u'0');
      EXPECT_EQ(MultiByteToWideChar(932, bytes), text);
    }
  }
}

// Even plain ASCII, which would need no table, is refused in both directions.
TEST(DecodeCodePages, OtherCodePagesFailClearly) {
  EXPECT_THROW(MultiByteToWideChar(1252, "a"), Exception);
  EXPECT_THROW(WideCharToMultiByte(1252, u"a"), Exception);
}

}  // namespace
