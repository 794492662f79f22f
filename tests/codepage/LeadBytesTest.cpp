/*
 * Checks which bytes begin a double-byte character in a code page, by turning each set into a text
 * of ranges.
 */
#include <gtest/gtest.h>

#include "CodePage.h"

namespace {

// Ranges are decimal with both ends included, so a byte standing alone would read "5-5".
std::string Members(const TLeadByteSet& set) {
  std::string ranges;
  for (unsigned b = 0; b < 256; ++b) {
    if (!set.Contains(static_cast<unsigned char>(b))) continue;
    // The tests for 0 here and 255 below keep the neighbour from wrapping round to the other end
    // of the table.
    if (b == 0 || !set.Contains(static_cast<unsigned char>(b - 1))) {
      if (!ranges.empty()) ranges += ' ';
      ranges += std::to_string(b);
    }
    if (b == 255 || !set.Contains(static_cast<unsigned char>(b + 1)))
      ranges += '-' + std::to_string(b);
  }
  return ranges;
}

TEST(LeadBytes, CodePage932DeclaresTwoRanges) {
  EXPECT_EQ(Members(LeadBytesOf(932)), "129-159 224-252");  // 0x81-0x9F, 0xE0-0xFC
}

TEST(LeadBytes, AnsiCodePageIs932) {
  EXPECT_EQ(AnsiCodePage(), 932u);
  EXPECT_EQ(Members(LeadBytesOf(CP_ACP)), Members(LeadBytesOf(932)));
  EXPECT_EQ(Members(AnsiLeadBytes()), Members(LeadBytesOf(932)));
}

TEST(LeadBytes, SingleByteCodePageHasNone) {
  EXPECT_TRUE(LeadBytesOf(1252).Empty());
  EXPECT_FALSE(LeadBytesOf(932).Empty());
}

}  // namespace
