/*
 * Gives the automation calls their status codes and the two tests on them. The sign alone decides:
 * the codes written with the top bit set turn negative in the signed 32-bit type. Test with
 * Succeeded or Failed rather than against S_OK, since S_FALSE counts as a success too.
 */
#pragma once

#include <cstdint>

// Status codes of the automation calls: negative values are failures, 0 and above successes.
using HRESULT = std::int32_t;

// Lets a code be written as its hexadecimal bits, which exceed the signed range: 0x80004005
// becomes -2147467259.
constexpr HRESULT MakeHResult(std::uint32_t bits) { return static_cast<HRESULT>(bits); }
constexpr bool Succeeded(HRESULT status) { return status >= 0; }
constexpr bool Failed(HRESULT status) { return status < 0; }

inline constexpr HRESULT S_OK = 0;
// Passes Succeeded, so a caller that needs a result must tell it from S_OK: GetErrorInfo returns
// it with a null object.
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = MakeHResult(0x80004001);
inline constexpr HRESULT E_NOINTERFACE = MakeHResult(0x80004002);
inline constexpr HRESULT E_POINTER = MakeHResult(0x80004003);
inline constexpr HRESULT E_ABORT = MakeHResult(0x80004004);
inline constexpr HRESULT E_FAIL = MakeHResult(0x80004005);
inline constexpr HRESULT E_UNEXPECTED = MakeHResult(0x8000FFFF);
// Codes starting 0x8007 wrap a Win32 error number in the low 16 bits: here error 5.
inline constexpr HRESULT E_ACCESSDENIED = MakeHResult(0x80070005);
inline constexpr HRESULT E_OUTOFMEMORY = MakeHResult(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = MakeHResult(0x80070057);
inline constexpr HRESULT CO_E_NOTINITIALIZED = MakeHResult(0x800401F0);

// The 0x8002 group reports failures of calls made through IDispatch. The numbers are fixed
// identifiers with a gap at 0x80020002, so they cannot be derived by counting.
inline constexpr HRESULT DISP_E_UNKNOWNINTERFACE = MakeHResult(0x80020001);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = MakeHResult(0x80020003);
inline constexpr HRESULT DISP_E_PARAMNOTFOUND = MakeHResult(0x80020004);
inline constexpr HRESULT DISP_E_TYPEMISMATCH = MakeHResult(0x80020005);
inline constexpr HRESULT DISP_E_UNKNOWNNAME = MakeHResult(0x80020006);
inline constexpr HRESULT DISP_E_NONAMEDARGS = MakeHResult(0x80020007);
inline constexpr HRESULT DISP_E_BADVARTYPE = MakeHResult(0x80020008);
inline constexpr HRESULT DISP_E_EXCEPTION = MakeHResult(0x80020009);
inline constexpr HRESULT DISP_E_OVERFLOW = MakeHResult(0x8002000A);
inline constexpr HRESULT DISP_E_BADINDEX = MakeHResult(0x8002000B);
inline constexpr HRESULT DISP_E_UNKNOWNLCID = MakeHResult(0x8002000C);
inline constexpr HRESULT DISP_E_ARRAYISLOCKED = MakeHResult(0x8002000D);
inline constexpr HRESULT DISP_E_BADPARAMCOUNT = MakeHResult(0x8002000E);
inline constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = MakeHResult(0x8002000F);
inline constexpr HRESULT DISP_E_BADCALLEE = MakeHResult(0x80020010);
inline constexpr HRESULT DISP_E_NOTACOLLECTION = MakeHResult(0x80020011);
inline constexpr HRESULT DISP_E_DIVBYZERO = MakeHResult(0x80020012);
inline constexpr HRESULT DISP_E_BUFFERTOOSMALL = MakeHResult(0x80020013);
