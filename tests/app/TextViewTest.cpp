#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "TextView.h"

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
