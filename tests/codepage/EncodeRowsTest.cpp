/*
 * Encodes UTF-16 as code page 932 and compares the bytes with fixed rows. Many rows hold a
 * character that has several byte sequences, where just one of them is right; others hold text
 * that has none and becomes "?". Each row is converted under both 932 and CP_ACP.
 */
#include <gtest/gtest.h>

#include "CodePage.h"
#include "RowName.h"

namespace {

// RowName turns the description into the test's name, so it must stay unique once signs and spaces
// are gone.
struct EncodeRow {
  const char* what;
  std::u16string text;
  std::string bytes;
};

class EncodeRows : public testing::TestWithParam<EncodeRow> {};

TEST_P(EncodeRows, WritesTheSystemsPreferredBytes) {
  const EncodeRow& row = GetParam();
  EXPECT_EQ(WideCharToMultiByte(932, row.text), row.bytes);
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, row.text), row.bytes);
}

using namespace std::string_literals;

// Where several byte sequences stand for one character, these are the system's choices.
const EncodeRow kRows[] = {
    {"empty", u"", ""},
    {"ascii with NUL", u"a\0~\\"s, "a\0~\\"s},
    {"nanashi name 名無し", u"\u540D\u7121\u3057", "\x96\xBC\x96\xB3\x82\xB5"},
    {"hyphen", u"\u2010", "\x81\x5D"},
    {"half-width katakana", u"\uFF61\uFF9F", "\xA1\xDF"},
    {"system single bytes", u"\u0080\uF8F0\uF8F1\uF8F3", "\x80\xA0\xFD\xFF"},
    {"not sign: JIS over NEC-selected and IBM", u"\uFFE2", "\x81\xCA"},
    {"because: JIS over NEC row 13 and IBM", u"\u2235", "\x81\xE6"},
    {"approximately equal: JIS over NEC row 13", u"\u2252", "\x81\xE0"},
    {"roman numeral one: NEC row 13 over IBM", u"\u2160", "\x87\x54"},
    {"numero sign: NEC row 13 over IBM", u"\u2116", "\x87\x82"},
    {"small roman one: IBM over NEC-selected", u"\u2170", "\xFA\x40"},
    {"kanji 纊: IBM over NEC-selected", u"\u7E8A", "\xFA\x5C"},
    {"user-defined area ends", u"\uE000\uE03E\uE03F\uE757", "\xF0\x40\xF0\x7E\xF0\x80\xF9\xFC"},
    {"just past the user-defined area", u"\uE758", "?"},
    {"yen sign is unmappable", u"\u00A5", "?"},
    {"surrogate pair is one character", u"a\U0001F600b", "a?b"},
    {"lone high surrogate", u"\xD83Dx", "?x"},
    {"lone low surrogate", u"\xDE00x", "?x"},
    {"high surrogate at end", u"x\xD83D", "x?"},
    {"two high surrogates then low", u"\xD83D\xD83D\xDE00", "??"},
};

INSTANTIATE_TEST_SUITE_P(Cp932, EncodeRows, testing::ValuesIn(kRows),
                         [](const auto& row) { return RowName(row.param.what); });

}  // namespace
