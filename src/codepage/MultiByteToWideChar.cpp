#include <emmintrin.h>

#include <array>
#include <bit>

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

// Widens the 16 bytes at `in` into `out` and returns how many of them, from the first, are
// below 0x80: the caller keeps only those. Thread text has many short ASCII runs (separators,
// dates, "<br>"), so this takes a whole run, short or long, without a byte-by-byte loop.
std::size_t WidenAsciiRun(const unsigned char* in, char16_t* out) {
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  const __m128i zero = _mm_setzero_si128();
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(chunk, zero));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(chunk, zero));
  const auto highBytes = static_cast<unsigned>(_mm_movemask_epi8(chunk)) | 0x10000u;
  return static_cast<std::size_t>(std::countr_zero(highBytes));
}

// Converts the character that begins at `in` and returns where the next one begins. The byte
// after `in` may be read only when kCheckEnd is false or it is before `end`.
template <bool kCheckEnd>
const unsigned char* ConvertCharacter(const unsigned char* in, const unsigned char* end,
                                      char16_t*& out) {
  const unsigned byte = *in;
  const unsigned row = cp932::kLeadRow[byte];
  if (row == 0) {
    *out++ = cp932::kSingleByte[byte];
    return in + 1;
  }
  if ((kCheckEnd && end - in < 2) || !kIsTrail[in[1]]) {
    // The lead byte alone is the bad character; the byte after it is read on its own.
    *out++ = kReplacementCharacter;
    return in + 1;
  }
  const unsigned trail = in[1];
  const char16_t character = row == cp932::kUserDefinedRow
                                 ? cp932::UserDefinedCharacter(byte, trail)
                                 : cp932::kDoubleByteRows[row - 1][trail - cp932::kFirstTrail];
  *out++ = character != 0 ? character : kReplacementCharacter;
  return in + 2;
}

}  // namespace

std::u16string MultiByteToWideChar(unsigned codePage, std::string_view bytes) {
  RequireConvertibleCodePage(codePage);
  // Never more characters than bytes, so `out` never passes `in`: the 16 units that
  // WidenAsciiRun writes fit whenever 16 bytes are left to read.
  std::u16string text(bytes.size(), u'\0');
  char16_t* out = text.data();
  const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = in + bytes.size();
  if (bytes.size() >= 16) {
    // While 16 bytes are left, nothing needs a check for the end of the input.
    const auto* const lastFullChunk = end - 16;
    while (in <= lastFullChunk) {
      if (*in < 0x80) {
        const std::size_t run = WidenAsciiRun(in, out);
        in += run;
        out += run;
      } else {
        in = ConvertCharacter<false>(in, end, out);
      }
    }
  }
  while (in != end) in = ConvertCharacter<true>(in, end, out);
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}
