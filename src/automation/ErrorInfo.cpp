/*
 * Keeps one error object per thread with a reference of its own; fetching it gives the caller a
 * reference and empties the slot, so a second fetch returns S_FALSE.
 */
#include "ErrorInfo.h"

#include "ComPtr.h"

namespace {
thread_local TComPtr<IErrorInfo> threadErrorInfo;
}

HRESULT SetErrorInfo(std::uint32_t, IErrorInfo* info) {
  threadErrorInfo = TComPtr<IErrorInfo>(info);
  return S_OK;
}

HRESULT GetErrorInfo(std::uint32_t, IErrorInfo** info) {
  if (!info) return E_POINTER;
  *info = nullptr;
  if (!threadErrorInfo) return S_FALSE;
  *info = threadErrorInfo.Get();
  (*info)->AddRef();
  threadErrorInfo.Reset();
  return S_OK;
}
