/*
 * Gives each getter's caller its own copy of a stored text, through one shared helper.
 */
#include "TErrorInfo.h"

#include <utility>

namespace {

// The caller frees the string. When the allocation fails, `*out` is null and the status
// E_OUTOFMEMORY.
HRESULT HandOver(const std::u16string& text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = SysAllocStringLen(text.data(), text.size());
  return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

TErrorInfo::TErrorInfo(std::u16string description, std::u16string source, std::u16string helpFile)
    : description_(std::move(description)),
      source_(std::move(source)),
      helpFile_(std::move(helpFile)) {}

HRESULT TErrorInfo::GetDescription(BSTR* description) {
  return HandOver(description_, description);
}
HRESULT TErrorInfo::GetSource(BSTR* source) { return HandOver(source_, source); }
HRESULT TErrorInfo::GetHelpFile(BSTR* helpFile) { return HandOver(helpFile_, helpFile); }
