#include <gtest/gtest.h>

#include "ThreadCore.h"

namespace {

struct FieldsCase {
  const char* name;
  std::string line;
  TStringList fields;  // the line's own fields; four empty entries always follow
};

// The fields as byte strings of their own, to compare.
TStringList Strings(const TFieldList& fields) { return {fields.begin(), fields.end()}; }

class SplitPostFieldsTest : public testing::TestWithParam<FieldsCase> {};

TEST_P(SplitPostFieldsTest, GivesTheFieldsAndFourEmptyEntries) {
  TFieldList fields{"left", "over"};
  SplitPostFields(GetParam().line, fields, LeadBytesOf(932));
  TStringList expected = GetParam().fields;
  expected.resize(expected.size() + 4);
  EXPECT_EQ(Strings(fields), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Separators, SplitPostFieldsTest,
    testing::Values(
        FieldsCase{"EmptyLine", "", {""}}, FieldsCase{"NoSeparator", "abc", {"abc"}},
        FieldsCase{"SixFields", "a<>b<>c<>d<>e<>f", {"a", "b", "c", "d", "e", "f"}},
        FieldsCase{"TrailingSeparator", "a<>", {"a", ""}},
        FieldsCase{"SeparatorAlone", "<>", {"", ""}},
        FieldsCase{"AnglesAroundSeparator", "<<>>", {"<", ">"}},
        FieldsCase{"SeparatorThenAngle", "<>>", {"", ">"}},
        FieldsCase{"TwoSeparators", "<><>", {"", "", ""}},
        FieldsCase{"LoneAngles", "a<b>c", {"a<b>c"}}, FieldsCase{"SpacedAngles", "< >", {"< >"}},
        FieldsCase{"SpacesKept", " x <> y ", {" x ", " y "}},
        FieldsCase{"CaseKept", "abc<>DEF", {"abc", "DEF"}},
        FieldsCase{"MarkupKept", "<b>x</b><>&amp;<br>", {"<b>x</b>", "&amp;<br>"}},
        // Counts of lead bytes right before the "<": even means separator, odd means the
        // "<" is the second byte of a double-byte character.
        FieldsCase{"DoubleByteWhoseSecondIsLead", "\x88\x9F<>x", {"\x88\x9F", "x"}},
        FieldsCase{"StrayLeadByte", "\x82<>x", {"\x82<>x"}},
        FieldsCase{"StrayLeadThenRealSeparator", "\x81<><>x", {"\x81<>", "x"}},
        FieldsCase{"ThreeLeadBytes", "\x81\x81\x81<>x", {"\x81\x81\x81<>x"}},
        FieldsCase{"TwoLeadBytes", "\x81\x81<>x", {"\x81\x81", "x"}},
        FieldsCase{"LeadRunNotAtStart", "a\xE0\xE0\xE0<>b<>c", {"a\xE0\xE0\xE0<>b", "c"}},
        FieldsCase{
            "ValidKanjiBeforeSeparator", "\x96\xBC\x96\xB3<>sage", {"\x96\xBC\x96\xB3", "sage"}},
        // Fields longer than the sixteen places looked at a step: a separator whose "<" ends a
        // step and whose ">" begins the next, mark-up of a body, a "<" that is a second byte.
        FieldsCase{
            "LongFields",
            "0123456789abcde<>0123456789abcdef<br>x<>"
            "0123456789\x81<>0123456789<>end",
            {"0123456789abcde", "0123456789abcdef<br>x", "0123456789\x81<>0123456789", "end"}}),
    [](const auto& row) { return row.param.name; });

TEST(SplitPostFields, SingleByteCodePageTakesEverySeparator) {
  TFieldList fields;
  SplitPostFields("\x82<>x", fields, LeadBytesOf(1252));
  EXPECT_EQ(Strings(fields), (TStringList{"\x82", "x", "", "", "", ""}));
}

TEST(SplitPostFields, DefaultsToTheAnsiCodePagesLeadBytes) {
  TFieldList fields;
  SplitPostFields("\x82<>x", fields);
  EXPECT_EQ(Strings(fields), (TStringList{"\x82<>x", "", "", "", ""}));
}

}  // namespace
