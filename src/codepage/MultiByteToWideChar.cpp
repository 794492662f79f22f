#include <array>
#include <cstdint>
#include <cstring>

#include "CodePage.h"
#include "ConvertibleCodePage.h"
#include "Cp932Table.h"
#include "UserDefinedArea.h"

namespace {

constexpr std::array<bool, 256> kIsTrail = [] {
  std::array<bool, 256> trail{};
  for (unsigned b = cp932::kFirstTrail; b <= cp932::kLastTrail; ++b) trail[b] = b != 0x7F;
  return trail;
}();

// Copies the run of bytes below 0x80 at `in`, eight at a time; returns how many it copied.
std::size_t CopyAsciiRun(const unsigned char* in, const unsigned char* end, char16_t* out) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  const unsigned char* start = in;
  while (end - in >= 8) {
    std::uint64_t word;
    std::memcpy(&word, in, sizeof word);
    if (word & kHighBits) break;
    for (int i = 0; i < 8; ++i) out[i] = in[i];
    in += 8;
    out += 8;
  }
  return static_cast<std::size_t>(in - start);
}

}  // namespace

std::u16string MultiByteToWideChar(unsigned codePage, std::string_view bytes) {
  RequireConvertibleCodePage(codePage);
  // Never more characters than bytes.
  std::u16string text(bytes.size(), u'\0');
  char16_t* out = text.data();
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = in + bytes.size();
  while (in != end) {
    const std::size_t copied = CopyAsciiRun(in, end, out);
    in += copied;
    out += copied;
    if (in == end) break;
    const unsigned byte = *in++;
    const unsigned row = cp932::kLeadRow[byte];
    if (row == 0) {
      *out++ = cp932::kSingleByte[byte];
    } else if (in == end || !kIsTrail[*in]) {
      // The lead byte alone is the bad character; the byte after it is read on its own.
      *out++ = kReplacementCharacter;
    } else {
      const unsigned trail = *in++;
      const char16_t character = row == cp932::kUserDefinedRow
                                     ? cp932::UserDefinedCharacter(byte, trail)
                                     : cp932::kDoubleByteRows[row - 1][trail - cp932::kFirstTrail];
      *out++ = character != 0 ? character : kReplacementCharacter;
    }
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}
