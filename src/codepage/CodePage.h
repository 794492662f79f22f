#pragma once

#include <array>
#include <string>
#include <string_view>

// Code page services of the Japanese system this program is made for.

inline constexpr unsigned CP_ACP = 0;  // "the system's ANSI code page"

// The ANSI code page of the user's locale: always 932 here.
unsigned AnsiCodePage();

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

// Multi-byte to UTF-16 with no flags: the whole input in one pass, invalid characters never
// reported. CP_ACP means AnsiCodePage().
std::u16string MultiByteToWideChar(unsigned codePage, std::string_view bytes);

// UTF-16 to multi-byte with no flags; characters the code page lacks become "?".
std::string WideCharToMultiByte(unsigned codePage, std::u16string_view text);
