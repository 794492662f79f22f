#include "TWebBrowserAutomation.h"

#include <cstring>
#include <utility>

#include "CodePage.h"
#include "CodePageDocument.h"
#include "EIntfCastError.h"
#include "EOleException.h"
#include "ErrorInfo.h"
#include "OleMessages.h"
#include "ViewText.h"

namespace {

// Frees the strings that a failed call left in the record.
struct TExcepInfoHolder {
  EXCEPINFO info;
  ~TExcepInfoHolder() { ClearExcepInfo(info); }
};

std::string Ansi(BSTR text) { return WideCharToMultiByte(CP_ACP, BstrText(text)); }

BSTR NewBstr(std::u16string_view text) {
  BSTR result = SysAllocStringLen(text.data(), text.size());
  if (!result) throw EOleSysError({}, E_OUTOFMEMORY);
  return result;
}

// Whether two texts hold the same units; one memcmp, where comparing char16_t strings goes a unit
// at a time, and each write compares its whole text.
bool SameUnits(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0;
}

// A failed Invoke: an exception the callee described, or just the status.
[[noreturn]] void RaiseInvokeFailure(HRESULT status, const EXCEPINFO& info) {
  if (status == DISP_E_EXCEPTION)
    throw EOleException(Ansi(info.bstrDescription), info.scode, Ansi(info.bstrSource),
                        Ansi(info.bstrHelpFile));
  throw EOleSysError({}, status);
}

// A failed call that reports through the thread's error object.
[[noreturn]] void RaiseErrorInfoFailure(HRESULT status) {
  TComPtr<IErrorInfo> info;
  TBstr description, source, helpFile;
  if (GetErrorInfo(0, info.Receive()) == S_OK && info) {
    info->GetDescription(description.Address());
    info->GetSource(source.Address());
    info->GetHelpFile(helpFile.Address());
  }
  throw EOleException(Ansi(description.Get()), status, Ansi(source.Get()), Ansi(helpFile.Get()));
}

}  // namespace

TWebBrowserAutomation::TWebBrowserAutomation(TComPtr<IUnknown> control)
    : control_(std::move(control)), controlDispatch_(control_.Query<IDispatch>()) {
  if (!controlDispatch_) throw EOleSysError({}, E_NOINTERFACE);
}

void TWebBrowserAutomation::Navigate(const std::u16string& address) {
  if (!browser_) {
    browser_ = control_.Query<IWebBrowser2>();
    if (!browser_) throw EIntfCastError();
  }
  TBstr text(NewBstr(address));
  VARIANT omitted = OmittedArgument();
  const HRESULT status = browser_->Navigate(text.Get(), &omitted, &omitted, &omitted, &omitted);
  if (Failed(status)) RaiseErrorInfoFailure(status);
}

TComPtr<IDispatch> TWebBrowserAutomation::Document() {
  VARIANT result;
  VariantInit(&result);
  DISPPARAMS noArguments;
  TExcepInfoHolder exception;
  const HRESULT status =
      controlDispatch_->Invoke(DISPID_DOCUMENT, IID_NULL, 0, DISPATCH_PROPERTYGET, &noArguments,
                               &result, &exception.info, nullptr);
  if (status != S_OK) {
    VariantClear(&result);
    RaiseInvokeFailure(status, exception.info);
  }
  TComPtr<IDispatch> document;
  if (result.vt == VT_DISPATCH) *document.Receive() = std::exchange(result.pdispVal, nullptr);
  VariantClear(&result);
  // Writing into no document would dereference nothing; report it like any failed write.
  if (!document)
    throw EOleError(WideCharToMultiByte(CP_ACP, u"HTML ビューに現在のドキュメントがありません"));
  return document;
}

void TWebBrowserAutomation::DocumentWrite(std::string_view piece) { Write(piece, nullptr); }

void TWebBrowserAutomation::DocumentWriteByRef(std::string& fragment) {
  Write(fragment, &fragment);
}

void TWebBrowserAutomation::Write(std::string_view piece, std::string* byReference) {
  const TComPtr<IDispatch> document = Document();

  static constexpr const char16_t* kNames[] = {u"write"};
  DISPID write = 0;
  HRESULT status = document->GetIDsOfNames(IID_NULL, kNames, 1, GetThreadLocale(), &write);
  if (status == DISP_E_UNKNOWNNAME) throw EOleError(UnknownMethodMessage("write"));
  if (Failed(status)) throw EOleSysError({}, status);

  // A document that takes the code page itself is given the piece as it is: the same text,
  // converted once instead of twice, and the by-reference text comes back as it was.
  if (const auto direct = document.Query<ICodePageDocument>()) {
    std::string_view written;
    status = direct->WriteCodePage(piece, &written);
    if (Failed(status)) throw EOleSysError({}, status);
    if (byReference) RoundTripMultiByte(CP_ACP, *byReference, written);
    return;
  }

  const std::u16string_view viewText = ToViewText(piece, viewText_);
  TBstr text(NewBstr(viewText));
  VARIANT argument;
  if (byReference) {
    argument.vt = VT_BSTR | VT_BYREF;
    argument.pbstrVal = text.Address();
  } else {
    argument.vt = VT_BSTR;
    argument.bstrVal = text.Get();
  }
  DISPPARAMS parameters{&argument, nullptr, 1, 0};
  TExcepInfoHolder exception;
  status = document->Invoke(write, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr,
                            &exception.info, nullptr);
  if (status != S_OK) RaiseInvokeFailure(status, exception.info);
  // The text comes back as the document left it, converted back to the code page. Left
  // unchanged, that is the piece with only the characters that do not round-trip rewritten,
  // which needs no conversion of the whole text.
  if (byReference) {
    if (SameUnits(BstrText(text.Get()), viewText))
      RoundTripMultiByte(CP_ACP, *byReference, viewText);
    else
      *byReference = Ansi(text.Get());
  }
}
