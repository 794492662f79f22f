// A text converted to UTF-16 and back, made without the UTF-16 text: checked against the two
// conversions themselves for every byte, every pair, every byte left alone at the end, and texts
// long enough to take the block steps over ASCII.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "CodePage.h"

namespace {

std::string ConvertedBack(const std::string& bytes) {
  return WideCharToMultiByte(CP_ACP, MultiByteToWideChar(CP_ACP, bytes));
}

std::string RoundTripped(std::string bytes) {
  RoundTripMultiByte(CP_ACP, bytes);
  return bytes;
}

// The same, told the UTF-16 text; told its UTF-8 form instead, it must come out the same.
std::string RoundTrippedKnowingTheText(std::string bytes) {
  std::string utf8(kMaxUtf8PerByte * bytes.size(), '\0');
  utf8.resize(static_cast<std::size_t>(MultiByteToUtf8(CP_ACP, bytes, utf8.data()) - utf8.data()));
  std::string knowingUtf8 = bytes;
  RoundTripMultiByte(CP_ACP, knowingUtf8, std::string_view(utf8));
  const std::u16string converted = MultiByteToWideChar(CP_ACP, bytes);
  RoundTripMultiByte(CP_ACP, bytes, converted);
  EXPECT_EQ(knowingUtf8, bytes);
  return bytes;
}

TEST(RoundTrip, AgreesWithConvertingBackForEverySingleByteAndPair) {
  int keptPairs = 0;
  for (unsigned first = 0x01; first <= 0xFF; ++first) {
    const std::string alone(1, static_cast<char>(first));
    EXPECT_EQ(RoundTripped(alone), ConvertedBack(alone)) << std::hex << first;
    EXPECT_EQ(RoundTrippedKnowingTheText(alone), ConvertedBack(alone)) << std::hex << first;
    for (unsigned second = 0x01; second <= 0xFF; ++second) {
      // After 31 ASCII bytes the pair is reached by the block steps, and the byte after it too.
      for (const std::string& prefix : {std::string(), std::string(31, 'a')}) {
        const std::string text =
            prefix + static_cast<char>(first) + static_cast<char>(second) + "z";
        const std::string roundTripped = RoundTripped(text);
        ASSERT_EQ(roundTripped, ConvertedBack(text)) << std::hex << first << ' ' << second;
        ASSERT_EQ(RoundTrippedKnowingTheText(text), roundTripped)
            << std::hex << first << ' ' << second;
        if (roundTripped == text && prefix.empty() && first >= 0x81) ++keptPairs;
      }
    }
  }
  // The JIS X 0208 and user-defined characters and most of the rest come back as themselves.
  EXPECT_GT(keptPairs, 10000);
}

TEST(RoundTrip, OnlyTheCharactersThatDoNotComeBackAreRewritten) {
  const std::string text =
      WideCharToMultiByte(CP_ACP, u"名無しさん<>sage<>2006/08/03 ID:abc<> 本文 <br> ｷﾀ━(ﾟ∀ﾟ)━!!");
  // Before every character and at the end: a NEC-selected IBM character comes back as its IBM
  // twin, and a lead byte at the very end as a middle dot.
  for (std::size_t at = 0; at <= text.size();
       at += at < text.size() ? AnsiCharacterLength(text, at) : 1) {
    const std::string withNecSelected =
        text.substr(0, at) + "\xED\x40" + text.substr(at) + "\xEE\xE0\x81";
    EXPECT_EQ(RoundTripped(withNecSelected),
              text.substr(0, at) + "\xFA\x5C" + text.substr(at) + "\xFB\xFC\x81\x45")
        << at;
    // Without the lead byte at the end no character is replaced.
    const std::string whole = withNecSelected.substr(0, withNecSelected.size() - 1);
    EXPECT_EQ(RoundTrippedKnowingTheText(whole),
              text.substr(0, at) + "\xFA\x5C" + text.substr(at) + "\xFB\xFC")
        << at;
  }
}

// 0x87, 0xED, 0xEE and 0xFA are also second bytes: after a run of lead bytes the count of the run
// tells which they are.
TEST(RoundTrip, BytesThatMayBeginARewrittenCharacterCanBeSecondBytes) {
  std::string runs;
  for (const char* pair :
       {"\x88\xED", "\x88\x87", "\xE0\xFA", "\x88\x88", "\x96\xEE", "\xFA\xFA"}) {
    for (int i = 0; i < 40; ++i) runs += pair;
    runs +=
        "\xED\x40"
        "a";
  }
  for (const std::string& text : {runs, "a" + runs, runs.substr(1)}) {
    EXPECT_EQ(RoundTrippedKnowingTheText(text), ConvertedBack(text));
    EXPECT_EQ(RoundTripped(text), ConvertedBack(text));
  }
}

TEST(RoundTrip, TextThatComesBackAsItselfIsLeftInPlace) {
  std::string text = WideCharToMultiByte(CP_ACP, u"1 : 名無しさん ①∮㈱髙 ｶﾀｶﾅ <p>本文</p><hr>");
  const std::string before = text;
  const char* const data = text.data();
  RoundTripMultiByte(CP_ACP, text);
  EXPECT_EQ(text, before);
  EXPECT_EQ(text.data(), data);
  RoundTripMultiByte(CP_ACP, text, MultiByteToWideChar(CP_ACP, before));
  EXPECT_EQ(text, before);
  EXPECT_EQ(text.data(), data);
  std::string empty;
  RoundTripMultiByte(CP_ACP, empty);
  EXPECT_EQ(empty, "");
}

}  // namespace
