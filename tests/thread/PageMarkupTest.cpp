/*
 * Pins the bytes of a page piece by piece: one post's mark-up, the fixed text before and after the
 * posts, and the step from code page 932 bytes to UTF-16. The composing cases compare byte
 * strings, the converting ones UTF-16 text. The last test joins both steps, because the last byte
 * of a field can change how the mark-up after it is read.
 */
#include <gtest/gtest.h>

#include "ThreadCore.h"

namespace {

const std::string kNameOpen = "<font color=\"forestgreen\"><b>";

TEST(ComposePostMarkup, ElementsInOrderWithFieldsUnchanged) {
  struct Row {
    int number;
    TPostFields post;
    std::string fragment;
  };
  const Row rows[] = {
      {1, {"a", "b", "c", "d"}, "1 : " + kNameOpen + "a</b></font>[b] c<p>d</p><hr>"},
      {7, {}, "7 : " + kNameOpen + "</b></font>[] <p></p><hr>"},
      {10, {"x", "", "", ""}, "10 : " + kNameOpen + "x</b></font>[] <p></p><hr>"},
      {125, {"", "sage", "", ""}, "125 : " + kNameOpen + "</b></font>[sage] <p></p><hr>"},
      // Mark-up and entities in a field go through untouched.
      {2,
       {"</font>", "", "", "line<br>&amp;"},
       "2 : " + kNameOpen + "</font></b></font>[] <p>line<br>&amp;</p><hr>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fragment);
    EXPECT_EQ(ComposePostMarkup(row.number, row.post), row.fragment);
  }
}

// The number and the fields add their own lengths to the fixed 57: 1 + 4 + 57 = 62, and 1 + 0 + 57
// = 58.
TEST(ComposePostMarkup, FixedElementsHoldFiftySevenBytes) {
  EXPECT_EQ(ComposePostMarkup(1, {"a", "b", "c", "d"}).size(), 62u);
  EXPECT_EQ(ComposePostMarkup(7, {}).size(), 58u);
}

TEST(PageMarkup, PrologueAndEpilogue) {
  EXPECT_EQ(PagePrologue, "<html><body>");
  EXPECT_EQ(PageEpilogue, "</body></html>");
}

TEST(ToViewText, ConvertsTheWholePieceThroughCodePage932) {
  struct Row {
    std::string piece;
    std::u16string text;
  };
  // Bytes 0x5C and 0x7E must stay backslash and tilde, not turn into a yen sign and an overline.
  const Row rows[] = {
      {"", u""},
      {"<html><body>", u"<html><body>"},
      {"\x96\xBC\x96\xB3\x82\xB5", u"\u540D\u7121\u3057"},  // 名無し
      {"\\~", u"\\~"},
      {"\xB1\xDF", u"\uFF71\uFF9F"},  // half-width katakana
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.piece);
    EXPECT_EQ(ToViewText(row.piece), row.text);
  }
}

TEST(ToViewText, LeadByteAtTheEndOfAFieldPairsWithTheNextByte) {
  // A mail field ending in 0x81 swallows the closing bracket: 0x81 0x5D is a hyphen.
  const std::string fragment = ComposePostMarkup(1, {"", "\x81", "", ""});
  const std::u16string text = ToViewText(fragment);
  EXPECT_NE(text.find(u"[\u2010 "), std::u16string::npos);
  EXPECT_EQ(text.find(u"]"), std::u16string::npos);
}

}  // namespace
