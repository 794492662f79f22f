#pragma once

#include <string_view>

#include "Dispatch.h"

// A document that also takes a piece straight as code page 932 bytes: it appends exactly what
// "write" would append for the piece's view text, without the UTF-16 text in between, and, like
// "write", it leaves a text passed by reference as it was.
class ICodePageDocument : public IDispatch {
 public:
  using Base = IDispatch;
  static constexpr IID Iid{
      0x5E0C2A71, 0x93B4, 0x4D1F, {0x9A, 0x62, 0x1C, 0x7E, 0x40, 0xB8, 0x3D, 0x15}};

  // On success `written` is what the piece became in the document, UTF-8, valid until the next
  // write.
  virtual HRESULT WriteCodePage(std::string_view piece, std::string_view* written) = 0;

 protected:
  ~ICodePageDocument() = default;
};
