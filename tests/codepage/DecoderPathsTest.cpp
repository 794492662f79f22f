#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Cp932Decoder.h"

#if defined(__SSE2__)
namespace {

template <class Steps>
std::u16string DecodeWith(const std::string& bytes) {
  std::u16string text(bytes.size(), u'\0');
  cp932::TUtf16Writer<Steps> writer{text.data()};
  cp932::Decode<Steps>(bytes, writer);
  text.resize(static_cast<std::size_t>(writer.next - text.data()));
  return text;
}

// Every single byte and every pair, alone (the checked steps at the end of the input) and at
// each position of a run of pairs followed by enough bytes for the block steps, with a lead byte
// before the digits so a stray lead byte in the run shows.
std::vector<std::string> Samples() {
  std::vector<std::string> samples;
  const std::string kanji = "\x88\x9F";  // 亜
  for (unsigned first = 0; first <= 0xFF; ++first) {
    for (int second = -1; second <= 0xFF; ++second) {
      std::string sample(1, static_cast<char>(first));
      if (second >= 0) sample += static_cast<char>(second);
      samples.push_back(sample);
      for (std::size_t before = 0; before < 8; ++before) {
        std::string run;
        for (std::size_t i = 0; i < before; ++i) run += kanji;
        run += sample;
        for (std::size_t i = 0; i < 8; ++i) run += kanji;
        samples.push_back(run +
                          "\x81"
                          "0123456789abcdef");
      }
    }
  }
  return samples;
}

// Where the vector steps exist, the portable ones (all that other architectures have) must give
// the same text.
TEST(DecoderPaths, VectorAndPortableStepsAgreeOnEveryByteAndPair) {
  std::size_t differences = 0;
  for (const std::string& sample : Samples()) {
    const std::u16string portable = DecodeWith<cp932::TPortableBlockSteps>(sample);
    const std::u16string vector = DecodeWith<cp932::TSse2BlockSteps>(sample);
    if (portable != vector && ++differences <= 5)
      ADD_FAILURE() << "bytes " << testing::PrintToString(sample);
  }
  EXPECT_EQ(differences, 0u);
}

}  // namespace
#endif
