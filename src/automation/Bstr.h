#pragma once

#include <cstddef>
#include <string_view>

// A string of the automation calls: UTF-16, preceded by its length in bytes and followed by a
// terminating zero. A null BSTR stands for the empty string.
using BSTR = char16_t*;

// A new string holding `length` code units copied from `text` (zeros when `text` is null);
// null when there is no memory for it.
BSTR SysAllocStringLen(const char16_t* text, std::size_t length);
void SysFreeString(BSTR text);
std::size_t SysStringLen(BSTR text);

// The text of a BSTR (empty for a null one).
std::u16string_view BstrText(BSTR text);

// How many strings are allocated and not yet freed; lets a leak show up.
std::ptrdiff_t LiveBstrCount();

// Frees its string when it goes; the address of the held string serves as an out-argument
// or a by-reference argument whose callee may replace it.
class TBstr {
 public:
  explicit TBstr(BSTR text = nullptr) : text_(text) {}
  TBstr(const TBstr&) = delete;
  TBstr& operator=(const TBstr&) = delete;
  ~TBstr() { SysFreeString(text_); }

  BSTR Get() const { return text_; }
  BSTR* Address() { return &text_; }

 private:
  BSTR text_;
};
