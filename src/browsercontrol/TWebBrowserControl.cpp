/*
 * Keeps the current document and tells its owner when that changes. Navigate replaces the document
 * with an empty one, and Invoke hands it out for writing. The same callback serves navigation and
 * the document's own writes, so Detach has to silence both.
 */
#include "TWebBrowserControl.h"

#include <QString>
#include <utility>

#include "ErrorInfo.h"
#include "TErrorInfo.h"

TWebBrowserControl::TWebBrowserControl(std::function<void()> documentChanged)
    : documentChanged_(std::move(documentChanged)) {}

TWebBrowserControl::~TWebBrowserControl() { Detach(); }

void TWebBrowserControl::Detach() {
  documentChanged_ = nullptr;
  // Whoever read the Document property may still hold the document, and a later write must not
  // call into a window that is gone.
  if (document_) document_->Detach();
}

QByteArray TWebBrowserControl::CurrentInput() const {
  // The copy shares the document's bytes until the next write, which leaves this snapshot
  // unchanged.
  return document_ ? document_->Input() : QByteArray();
}

HRESULT TWebBrowserControl::GetIDsOfNames(const IID&, const char16_t* const*, unsigned, LCID,
                                          DISPID*) {
  // The program reads its one property by identifier.
  return DISP_E_UNKNOWNNAME;
}

HRESULT TWebBrowserControl::Invoke(DISPID member, const IID&, LCID, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO*, unsigned*) {
  if (member != DISPID_DOCUMENT || !(flags & DISPATCH_PROPERTYGET)) return DISP_E_MEMBERNOTFOUND;
  if (parameters && parameters->cArgs != 0) return DISP_E_BADPARAMCOUNT;
  if (!result) return E_POINTER;
  VariantClear(result);
  result->vt = VT_DISPATCH;
  result->pdispVal = document_.Get();
  // The caller releases the result, so it needs a reference of its own. Before the first Navigate
  // it receives a null pointer with S_OK.
  if (result->pdispVal) result->pdispVal->AddRef();
  return S_OK;
}

HRESULT TWebBrowserControl::Navigate(BSTR address, VARIANT*, VARIANT*, VARIANT*, VARIANT*) {
  const std::u16string_view text = BstrText(address);
  // The view only ever starts from a blank page; it opens no other address.
  if (QStringView(text.data(), static_cast<qsizetype>(text.size()))
          .compare(u"about:blank", Qt::CaseInsensitive) != 0) {
    // Refused before anything is touched, so the current document stays.
    SetErrorInfo(0, MakeComObject<TErrorInfo>(
                        u"このビューは about:blank 以外のアドレスを開けません", u"WebBrowser", u"")
                        .Get());
    return E_INVALIDARG;
  }
  if (document_) document_->Detach();
  document_ = MakeComObject<THtmlDocument>(documentChanged_);
  // Runs after the replacement, so a callback that calls CurrentInput gets the new, empty
  // document.
  if (documentChanged_) documentChanged_();
  return S_OK;
}
