#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// Code page services of the Japanese system this program is made for. Only code page 932
// converts; the conversions throw an Exception for any other code page.

inline constexpr unsigned CP_ACP = 0;  // "the system's ANSI code page"

// The ANSI code page of the user's locale: always 932 here.
unsigned AnsiCodePage();

// The code page that `codePage` names: AnsiCodePage() for CP_ACP, otherwise itself.
unsigned ResolveCodePage(unsigned codePage);

// Bytes that begin a double-byte character in one code page.
class TLeadByteSet {
 public:
  constexpr TLeadByteSet() = default;
  constexpr void AddRange(unsigned char first, unsigned char last) {
    for (unsigned b = first; b <= last; ++b) member_[b] = true;
  }
  constexpr bool Contains(unsigned char byte) const { return member_[byte]; }
  constexpr bool Empty() const {
    for (bool m : member_)
      if (m) return false;
    return true;
  }

 private:
  std::array<bool, 256> member_{};
};

// The lead bytes that a code page declares; empty for a single-byte code page.
TLeadByteSet LeadBytesOf(unsigned codePage);

// The lead bytes of the ANSI code page, determined once when the program starts.
const TLeadByteSet& AnsiLeadBytes();

// The length in bytes of the character that starts at `at` in ANSI code page text: 2 for a lead
// byte with a byte after it (that byte belongs to the character whatever its value), 1 otherwise.
// Characters are found from the start of a text: a second byte can have a lead byte's value.
inline std::size_t AnsiCharacterLength(std::string_view text, std::size_t at) {
  const bool lead = AnsiLeadBytes().Contains(static_cast<unsigned char>(text[at]));
  return lead && at + 1 < text.size() ? 2 : 1;
}

// What a byte or pair that code page 932 does not define becomes, as the Windows system does:
// U+30FB (katakana middle dot).
inline constexpr char16_t kReplacementCharacter = u'\u30FB';

// Multi-byte to UTF-16 with no flags: the whole input in one pass, invalid characters never
// reported. CP_ACP means AnsiCodePage().
//
// Code page 932 follows the Windows table: bytes below 0x80 as themselves (0x5C is U+005C,
// 0x7E is U+007E), 0x80 U+0080, 0xA0 U+F8F0, 0xA1-0xDF U+FF61-U+FF9F, 0xFD-0xFF
// U+F8F1-U+F8F3; a lead byte (0x81-0x9F, 0xE0-0xFC) with a second byte (0x40-0x7E, 0x80-0xFC)
// is one character: JIS X 0208, NEC row 13, the NEC-selected IBM rows (0xED-0xEE), the IBM
// rows (0xFA-0xFC), and the user-defined area 0xF040-0xF9FC as U+E000-U+E757. A pair the table
// does not define becomes one kReplacementCharacter. A lead byte followed by a byte that cannot
// be a second byte, or by nothing, becomes one kReplacementCharacter on its own, and the byte
// after it is converted by itself (so a lead byte before a CR leaves the CR intact).
// The result never has more units than the input has bytes.
std::u16string MultiByteToWideChar(unsigned codePage, std::string_view bytes);

// The same written at `out`, which has room for one unit per input byte; returns the end of what
// was written. For a caller that reuses its memory.
char16_t* MultiByteToWideChar(unsigned codePage, std::string_view bytes, char16_t* out);

// Turns `bytes` into WideCharToMultiByte(codePage, MultiByteToWideChar(codePage, bytes)) without
// making the UTF-16 text: a character that comes back as itself is kept, any other becomes the
// bytes the code page writes for it (an undefined pair or a lead byte left alone, the
// NEC-selected IBM rows, say). Text made only of the former, nearly all text, is left as it is.
void RoundTripMultiByte(unsigned codePage, std::string& bytes);
// The same for a caller that has MultiByteToWideChar(codePage, bytes) at hand as `converted`: it
// tells where no character can have been replaced, and there only a few bytes need a look.
void RoundTripMultiByte(unsigned codePage, std::string& bytes, std::u16string_view converted);
// The same with that text's UTF-8 form at hand instead.
void RoundTripMultiByte(unsigned codePage, std::string& bytes, std::string_view convertedUtf8);

// The UTF-8 form of MultiByteToWideChar(codePage, bytes), written at `out`, which has room for
// kMaxUtf8PerByte bytes per input byte; returns the end of what was written. For output that
// never needs the UTF-16 text.
inline constexpr std::size_t kMaxUtf8PerByte = 3;
char* MultiByteToUtf8(unsigned codePage, std::string_view bytes, char* out);

// What a character the code page lacks becomes: "?".
inline constexpr char kUnmappableByte = '?';

// UTF-16 to multi-byte with no flags; characters the code page lacks become kUnmappableByte.
//
// Code page 932 writes each character as the Windows system does where several byte sequences
// stand for it: JIS X 0208 before NEC row 13 and the IBM rows (U+FFE2 is 0x81CA, U+2235 0x81E6),
// NEC row 13 before the IBM rows (U+2160 is 0x8754), the IBM rows before the NEC-selected IBM
// rows (U+2170 is 0xFA40). U+00A2, U+00A3, U+00AC, U+2016, U+2212 and U+301C are written as
// their JIS X 0208 look-alikes. A lone surrogate is unmappable; a surrogate pair is one
// character (none maps), so it becomes one kUnmappableByte.
std::string WideCharToMultiByte(unsigned codePage, std::u16string_view text);
