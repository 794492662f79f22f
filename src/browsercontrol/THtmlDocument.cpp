/*
 * Collects what is written into the document as UTF-8 and reports each write. Automation callers
 * look the method up by name and pass UTF-16 through Invoke, while WriteCodePage takes code page
 * bytes directly. Both append to the same input before running the callback, so the callback
 * already sees the new text.
 */
#include "THtmlDocument.h"

#include <QString>
#include <utility>

#include "DocumentInput.h"

THtmlDocument::THtmlDocument(std::function<void()> changed) : changed_(std::move(changed)) {}

HRESULT THtmlDocument::GetIDsOfNames(const IID&, const char16_t* const* names, unsigned count, LCID,
                                     DISPID* ids) {
  if (!names || !ids || count == 0) return E_INVALIDARG;
  // Names of automation members are not case-sensitive; "write" takes no named arguments.
  const bool known = QStringView(names[0]).compare(u"write", Qt::CaseInsensitive) == 0;
  ids[0] = known ? WriteId : -1;
  // Any further names would be argument names, and none exists: "write" with one more name gives 1
  // and -1, and the call fails as a whole.
  for (unsigned i = 1; i < count; ++i) ids[i] = -1;
  return known && count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
}

HRESULT THtmlDocument::Invoke(DISPID member, const IID&, LCID, WORD flags, DISPPARAMS* parameters,
                              VARIANT*, EXCEPINFO*, unsigned* argumentError) {
  if (member != WriteId || !(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
  if (!parameters) return E_INVALIDARG;
  if (parameters->cNamedArgs != 0) return DISP_E_NONAMEDARGS;
  if (parameters->cArgs != 1) return DISP_E_BADPARAMCOUNT;
  const VARIANT& argument = parameters->rgvarg[0];
  BSTR text = nullptr;
  // Only strings are accepted, by value or by reference; no other type is converted to one.
  if (argument.vt == VT_BSTR)
    text = argument.bstrVal;
  else if (argument.vt == (VT_BSTR | VT_BYREF) && argument.pbstrVal)
    text = *argument.pbstrVal;
  else {
    if (argumentError) *argumentError = 0;
    return DISP_E_TYPEMISMATCH;
  }
  AppendUtf8(input_, BstrText(text));
  if (changed_) changed_();
  return S_OK;
}

HRESULT THtmlDocument::WriteCodePage(std::string_view piece, std::string_view* written) {
  if (!written) return E_POINTER;
  *written = AppendUtf8OfCodePage(input_, piece);
  // `written` points into the input, so it holds only until the next write, even one made from
  // this callback.
  if (changed_) changed_();
  return S_OK;
}
