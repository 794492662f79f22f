#pragma once

#include <cstdint>

#include "Bstr.h"
#include "HResult.h"

class IDispatch;

using VARTYPE = std::uint16_t;

// The kinds of argument value that the view's calls use.
inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_BSTR = 8;
inline constexpr VARTYPE VT_DISPATCH = 9;
inline constexpr VARTYPE VT_ERROR = 10;
inline constexpr VARTYPE VT_BYREF = 0x4000;

// One argument or result of an automation call; `vt` says which member holds the value.
struct VARIANT {
  VARTYPE vt = VT_EMPTY;
  union {
    BSTR bstrVal = nullptr;  // VT_BSTR
    BSTR* pbstrVal;          // VT_BSTR | VT_BYREF
    IDispatch* pdispVal;     // VT_DISPATCH
    HRESULT scode;           // VT_ERROR
  };
};

void VariantInit(VARIANT* value);
// Frees the string or releases the object that the value owns and leaves it empty.
void VariantClear(VARIANT* value);

// The mark of an optional argument that is not given.
inline VARIANT OmittedArgument() {
  VARIANT value;
  value.vt = VT_ERROR;
  value.scode = DISP_E_PARAMNOTFOUND;
  return value;
}
