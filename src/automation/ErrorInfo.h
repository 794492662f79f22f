#pragma once

#include <cstdint>

#include "Bstr.h"
#include "Unknown.h"

// What a failed call left behind about its failure, kept per thread.
class IErrorInfo : public IUnknown {
 public:
  using Base = IUnknown;
  static constexpr IID Iid{
      0x1CF2B120, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};

  // Each hands over a new string for the caller to free.
  virtual HRESULT GetDescription(BSTR* description) = 0;
  virtual HRESULT GetSource(BSTR* source) = 0;
  virtual HRESULT GetHelpFile(BSTR* helpFile) = 0;

 protected:
  ~IErrorInfo() = default;
};

// Makes `info` (null allowed) the calling thread's error object.
HRESULT SetErrorInfo(std::uint32_t reserved, IErrorInfo* info);
// Hands the calling thread's error object over to the caller and clears it: S_OK with the
// object, S_FALSE and null when there is none.
HRESULT GetErrorInfo(std::uint32_t reserved, IErrorInfo** info);
