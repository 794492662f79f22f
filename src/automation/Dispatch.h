#pragma once

#include <cstdint>

#include "Bstr.h"
#include "Unknown.h"
#include "Variant.h"

using DISPID = std::int32_t;
using LCID = std::uint32_t;
using WORD = std::uint16_t;

inline constexpr WORD DISPATCH_METHOD = 1;
inline constexpr WORD DISPATCH_PROPERTYGET = 2;

// The arguments of one Invoke, positional ones in reverse order.
struct DISPPARAMS {
  VARIANT* rgvarg = nullptr;
  DISPID* rgdispidNamedArgs = nullptr;
  unsigned cArgs = 0;
  unsigned cNamedArgs = 0;
};

// What a callee reports about an exception it raised (status DISP_E_EXCEPTION).
struct EXCEPINFO {
  WORD wCode = 0;
  WORD wReserved = 0;
  BSTR bstrSource = nullptr;
  BSTR bstrDescription = nullptr;
  BSTR bstrHelpFile = nullptr;
  std::uint32_t dwHelpContext = 0;
  void* pvReserved = nullptr;
  HRESULT (*pfnDeferredFillIn)(EXCEPINFO*) = nullptr;
  HRESULT scode = 0;
};

// Frees the strings of the record.
void ClearExcepInfo(EXCEPINFO& info);

// Calls by name: look the names up, then invoke by the identifier found.
class IDispatch : public IUnknown {
 public:
  using Base = IUnknown;
  static constexpr IID Iid{0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

  virtual HRESULT GetIDsOfNames(const IID& iid, const char16_t* const* names, unsigned count,
                                LCID locale, DISPID* ids) = 0;
  virtual HRESULT Invoke(DISPID member, const IID& iid, LCID locale, WORD flags,
                         DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                         unsigned* argumentError) = 0;

 protected:
  ~IDispatch() = default;
};

// The locale of the calling thread: Japanese, as on the system this program is made for.
inline constexpr LCID JapaneseLocale = 0x0411;
inline LCID GetThreadLocale() { return JapaneseLocale; }
