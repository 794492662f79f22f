// Compares both conversions, for every single byte, every pair and every character of the
// Basic Multilingual Plane, with Python's cp932 codec (the reference file written at build
// time). The system prefers the IBM rows 0xFA-0xFC where the codec writes the NEC-selected
// IBM rows 0xED-0xEE; that one difference is applied here, from the codec's own decoding.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "CodePage.h"

namespace {

struct Decoding {
  std::string bytes;
  std::optional<char16_t> character;
};

struct Encoding {
  char16_t character;
  std::optional<std::string> bytes;
};

std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoul(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

std::string ToHex(std::string_view bytes) {
  std::ostringstream out;
  for (unsigned char b : bytes) out << std::hex << std::uppercase << (b < 16 ? "0" : "") << +b;
  return out.str();
}

std::string ToHex(std::u16string_view text) {
  std::ostringstream out;
  for (char16_t c : text) out << std::hex << std::uppercase << "U+" << +c << ' ';
  return out.str();
}

class Cp932Reference : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::ifstream in(CP932_REFERENCE_FILE);
    ASSERT_TRUE(in) << "no reference file " << CP932_REFERENCE_FILE;
    std::string kind, from, to;
    while (in >> kind >> from >> to) {
      if (kind == "D") {
        Decoding d{FromHex(from), std::nullopt};
        if (to != "-") d.character = static_cast<char16_t>(std::stoul(to, nullptr, 16));
        decodings_.push_back(d);
      } else {
        Encoding e{static_cast<char16_t>(std::stoul(from, nullptr, 16)), std::nullopt};
        if (to != "-") e.bytes = FromHex(to);
        encodings_.push_back(e);
      }
    }
  }

  static bool IsLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || b >= 0xE0; }

  static std::vector<Decoding> decodings_;
  static std::vector<Encoding> encodings_;
};

std::vector<Decoding> Cp932Reference::decodings_;
std::vector<Encoding> Cp932Reference::encodings_;

TEST_F(Cp932Reference, IsComplete) {
  EXPECT_EQ(decodings_.size(), 256u + 60u * 188u);
  EXPECT_EQ(encodings_.size(), 0x10000u - 0x800u);
}

TEST_F(Cp932Reference, EverySingleByteAndPairDecodesAsTheCodec) {
  std::size_t defined = 0, mismatches = 0;
  for (const Decoding& d : decodings_) {
    const std::u16string expected(1, d.character.value_or(kReplacementCharacter));
    const std::u16string actual = MultiByteToWideChar(932, d.bytes);
    if (d.character) ++defined;
    if (actual != expected && ++mismatches <= 20)
      ADD_FAILURE() << ToHex(d.bytes) << ": " << ToHex(actual) << "expected " << ToHex(expected);
  }
  EXPECT_EQ(mismatches, 0u);
  // 196 single bytes, 7,724 table pairs and 1,880 in the user-defined area.
  EXPECT_EQ(defined, 196u + 7724u + 1880u);
}

TEST_F(Cp932Reference, EveryCharacterEncodesAsTheSystem) {
  std::map<char16_t, std::string> ibmRows;
  for (const Decoding& d : decodings_) {
    const auto lead = static_cast<unsigned char>(d.bytes[0]);
    if (d.character && lead >= 0xFA && !ibmRows.contains(*d.character))
      ibmRows[*d.character] = d.bytes;
  }
  std::size_t mismatches = 0, preferredIbm = 0;
  for (const Encoding& e : encodings_) {
    std::string expected = e.bytes.value_or("?");
    const auto lead = static_cast<unsigned char>(expected[0]);
    if (expected.size() == 2 && (lead == 0xED || lead == 0xEE) && ibmRows.contains(e.character)) {
      expected = ibmRows[e.character];
      ++preferredIbm;
    }
    const std::string actual = WideCharToMultiByte(932, std::u16string(1, e.character));
    if (actual != expected && ++mismatches <= 20)
      ADD_FAILURE() << ToHex(std::u16string(1, e.character)) << ": " << ToHex(actual)
                    << " expected " << ToHex(expected);
  }
  EXPECT_EQ(mismatches, 0u);
  // All of the NEC-selected IBM rows but U+FFE2, which goes to JIS X 0208.
  EXPECT_EQ(preferredIbm, 373u);
}

// Every defined sequence decodes to a character that encodes back to a sequence decoding to the
// same character; sequences that are their character's only one come back unchanged.
TEST_F(Cp932Reference, EveryDefinedSequenceRoundTrips) {
  std::map<char16_t, int> sequencesPerCharacter;
  for (const Decoding& d : decodings_)
    if (d.character) ++sequencesPerCharacter[*d.character];
  std::size_t mismatches = 0, unchanged = 0;
  for (const Decoding& d : decodings_) {
    if (!d.character || (d.bytes.size() == 1 && IsLead(static_cast<unsigned char>(d.bytes[0]))))
      continue;
    const std::u16string text = MultiByteToWideChar(932, d.bytes);
    const std::string back = WideCharToMultiByte(932, text);
    const bool unique = sequencesPerCharacter[*d.character] == 1;
    const bool ok = unique ? back == d.bytes : MultiByteToWideChar(932, back) == text;
    if (unique && ok) ++unchanged;
    if (!ok && ++mismatches <= 20)
      ADD_FAILURE() << ToHex(d.bytes) << " came back as " << ToHex(back);
  }
  EXPECT_EQ(mismatches, 0u);
  EXPECT_GT(unchanged, 9000u);
}

}  // namespace
