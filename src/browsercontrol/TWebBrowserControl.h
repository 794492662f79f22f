#pragma once

#include <QByteArray>
#include <functional>

#include "ComObject.h"
#include "THtmlDocument.h"
#include "WebBrowser2.h"

// The web browser control behind the view: navigation to a blank page and the Document
// property. The window that shows it learns of every change of the current document.
class TWebBrowserControl : public TComObject<IWebBrowser2> {
 public:
  explicit TWebBrowserControl(std::function<void()> documentChanged);
  ~TWebBrowserControl() override;

  // The window goes: no more news of changes.
  void Detach();
  // What was written since the last Navigate; empty before the first.
  QByteArray CurrentInput() const;

  HRESULT GetIDsOfNames(const IID& iid, const char16_t* const* names, unsigned count, LCID locale,
                        DISPID* ids) override;
  HRESULT Invoke(DISPID member, const IID& iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                 VARIANT* result, EXCEPINFO* exception, unsigned* argumentError) override;
  HRESULT Navigate(BSTR address, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData,
                   VARIANT* headers) override;

 private:
  std::function<void()> documentChanged_;
  TComPtr<THtmlDocument> document_;  // none until the first Navigate
};
