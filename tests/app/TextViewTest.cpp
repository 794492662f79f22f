#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "TextView.h"
#include "ThreadCore.h"
#include "Utf8Text.h"

namespace {
// What the view wrote, read back from its stream.
std::string Written(std::FILE* stream) {
  std::fflush(stream);
  std::rewind(stream);
  std::string text;
  for (int c; (c = std::fgetc(stream)) != EOF;) text += static_cast<char>(c);
  return text;
}

TEST(TextViewTest, WritesEachPieceAsUtf8WithNothingBetween) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::tmpfile(), std::fclose);
  ASSERT_TRUE(stream);
  TTextView view(stream.get());
  view.Navigate(u"about:blank");
  view.DocumentWrite("<html><body>");
  // 名無し, then ｱ (half-width katakana) and "\" (0x5C stays a backslash).
  std::string fragment = "\x96\xBC\x96\xB3\x82\xB5 \xB1\\";
  view.DocumentWriteByRef(fragment);
  view.DocumentWrite("</body></html>");
  EXPECT_EQ(Written(stream.get()),
            "<html><body>\xE5\x90\x8D\xE7\x84\xA1\xE3\x81\x97 \xEF\xBD\xB1\\</body></html>");
  EXPECT_EQ(fragment, "\x96\xBC\x96\xB3\x82\xB5 \xB1\\");
}

TEST(TextViewTest, ConvertsEachPieceWholeSoALeadByteTakesTheByteAfterIt) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::tmpfile(), std::fclose);
  ASSERT_TRUE(stream);
  TTextView view(stream.get());
  // A mail field ending in 0x81 pairs it with the "]" after it: U+2010, a hyphen.
  std::string fragment = "[a\x81] c";
  view.DocumentWriteByRef(fragment);
  EXPECT_EQ(Written(stream.get()), "[a\xE2\x80\x90 c");
}

// The view writes UTF-8 straight from the code page; it must be the UTF-8 form of the view text
// the window receives, for every single byte and pair, at the end of a piece and inside one.
TEST(TextViewTest, WritesTheViewTextOfEveryByteAndPairAsUtf8) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::tmpfile(), std::fclose);
  ASSERT_TRUE(stream);
  TTextView view(stream.get());
  std::string expected;
  for (unsigned first = 0; first <= 0xFF; ++first) {
    for (int second = -1; second <= 0xFF; ++second) {
      std::string piece(1, static_cast<char>(first));
      if (second >= 0) piece += static_cast<char>(second);
      for (const std::string& sample : {piece, "\x88\x9F" + piece + "\x81 0123456789abcdef"}) {
        view.DocumentWrite(sample);
        AppendUtf8(ToViewText(sample), expected);
      }
    }
  }
  const std::string written = Written(stream.get());
  ASSERT_EQ(written.size(), expected.size());
  EXPECT_TRUE(written == expected);
}

TEST(TextViewTest, NavigateWritesNothing) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::tmpfile(), std::fclose);
  ASSERT_TRUE(stream);
  TTextView view(stream.get());
  view.DocumentWrite("a");
  view.Navigate(u"about:blank");
  view.DocumentWrite("b");
  EXPECT_EQ(Written(stream.get()), "ab");
}
}  // namespace
