/*
 * Plays the browser control and its document for the wrapper's tests. Both fakes share one state
 * object: they log their Invoke, Navigate and document lookup calls there as text, count the calls
 * by kind, and take the scripted answer from it when its turn comes. Without a script the control
 * hands out its one document, and the document stores what is written to it. Logging comes before
 * answering, so failing calls appear in the log too. The log texts are compared literally by the
 * call sequence tests, so a change of wording here must be made there as well.
 */
#include "FakeWebBrowser.h"

#include <string_view>

#include "CodePage.h"
#include "TErrorInfo.h"

namespace {

// A control also owns a document, so a live control with its document counts as two.
int liveFakeObjects = 0;

// The lookup hands this out and Invoke accepts nothing else; the expected call texts in the
// wrapper tests contain the same 7.
constexpr DISPID kWriteId = 7;

std::string Narrow(std::u16string_view text) { return WideCharToMultiByte(CP_ACP, text); }

std::string IidName(const IID& iid) {
  if (iid == IID_NULL) return "IID_NULL";
  return "other IID";
}

// Tests for equality, not for single bits: a call with both flags set is logged as "flags 3" and
// so differs from either expected text.
std::string FlagsName(WORD flags) {
  if (flags == DISPATCH_METHOD) return "METHOD";
  if (flags == DISPATCH_PROPERTYGET) return "PROPERTYGET";
  return "flags " + std::to_string(flags);
}

std::string TypeName(VARTYPE type) {
  switch (type) {
    case VT_EMPTY:
      return "VT_EMPTY";
    case VT_BSTR:
      return "VT_BSTR";
    case VT_BSTR | VT_BYREF:
      return "VT_BSTR|VT_BYREF";
    case VT_DISPATCH:
      return "VT_DISPATCH";
    case VT_ERROR:
      return "VT_ERROR";
  }
  return "VT " + std::to_string(type);
}

// COM marks an optional argument as left out with VT_ERROR plus DISP_E_PARAMNOTFOUND; VT_ERROR
// with another code is logged as an ordinary type.
std::string OptionalArgument(const VARIANT* value) {
  if (!value) return "null";
  if (value->vt == VT_ERROR && value->scode == DISP_E_PARAMNOTFOUND) return "omitted";
  return TypeName(value->vt);
}

// Must run before the call is answered, because it logs the type the result holds on entry; an
// answered Document call would already show VT_DISPATCH.
std::string InvokeCall(DISPID member, const IID& iid, LCID locale, WORD flags,
                       const DISPPARAMS* parameters, const VARIANT* result,
                       const EXCEPINFO* exception, const unsigned* argumentError) {
  std::string call = "Invoke(" + std::to_string(member) + ", " + IidName(iid) + ", lcid " +
                     std::to_string(locale) + ", " + FlagsName(flags);
  if (!parameters) return call + ", no DISPPARAMS)";
  call += ", args " + std::to_string(parameters->cArgs) + " named " +
          std::to_string(parameters->cNamedArgs);
  if (parameters->cArgs == 1) call += " " + TypeName(parameters->rgvarg[0].vt);
  call += result ? ", result " + TypeName(result->vt) : ", no result";
  call += exception ? ", excepinfo" : ", no excepinfo";
  call += argumentError ? ", argerr)" : ", no argerr)";
  return call;
}

// The scripted answer when this call is the one to answer; counts the call either way.
std::optional<TFakeAnswer> Scripted(TFakeBrowserState& state, TFakeCall call) {
  // The enumerator is the index, so Counts needs one slot for each TFakeCall value. The old count
  // is the occurrence: with a script for occurrence 2, the calls numbered 0 and 1 pass and the
  // third is answered. The count then moves on, so a script fires once although it stays set.
  const int occurrence = state.Counts[static_cast<int>(call)]++;
  if (state.Answer && state.Answer->Call == call && state.Answer->Occurrence == occurrence)
    return state.Answer;
  return std::nullopt;
}

BSTR NewBstr(std::u16string_view text) { return SysAllocStringLen(text.data(), text.size()); }

// The strings become the caller's to free, as COM prescribes for EXCEPINFO; the fixture's string
// count shows when that was forgotten.
HRESULT Answer(const TFakeAnswer& answer, EXCEPINFO* exception) {
  if (answer.Reports && exception) {
    exception->bstrDescription = NewBstr(answer.Exception.Description);
    exception->bstrSource = NewBstr(answer.Exception.Source);
    exception->bstrHelpFile = NewBstr(answer.Exception.HelpFile);
    exception->scode = answer.Exception.Scode;
  }
  return answer.Status;
}

}  // namespace

int LiveFakeObjects() { return liveFakeObjects; }

TFakeDocument::TFakeDocument(std::shared_ptr<TFakeBrowserState> state) : state_(std::move(state)) {
  ++liveFakeObjects;
}
TFakeDocument::~TFakeDocument() { --liveFakeObjects; }

HRESULT TFakeDocument::GetIDsOfNames(const IID& iid, const char16_t* const* names, unsigned count,
                                     LCID locale, DISPID* ids) {
  state_->Calls.push_back("GetIDsOfNames(" + IidName(iid) + ", " + Narrow(names[0]) + ", count " +
                          std::to_string(count) + ", lcid " + std::to_string(locale) + ")");
  if (const auto answer = Scripted(*state_, TFakeCall::Lookup)) {
    // A scripted success such as S_FALSE must still supply the id, because the caller goes on to
    // Invoke with it.
    if (Succeeded(answer->Status)) *ids = kWriteId;
    return answer->Status;
  }
  if (std::u16string_view(names[0]) != u"write") return DISP_E_UNKNOWNNAME;
  *ids = kWriteId;
  return S_OK;
}

HRESULT TFakeDocument::Invoke(DISPID member, const IID& iid, LCID locale, WORD flags,
                              DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                              unsigned* argumentError) {
  state_->Calls.push_back(
      InvokeCall(member, iid, locale, flags, parameters, result, exception, argumentError));
  // Any scripted status, even a success code, returns before the text is stored or changed, so
  // Written holds only writes that were really carried out.
  if (const auto answer = Scripted(*state_, TFakeCall::Write)) return Answer(*answer, exception);
  if (member != kWriteId || !parameters || parameters->cArgs != 1) return DISP_E_MEMBERNOTFOUND;
  VARIANT& argument = parameters->rgvarg[0];
  if (argument.vt == VT_BSTR) {
    state_->Written.emplace_back(BstrText(argument.bstrVal));
  } else if (argument.vt == (VT_BSTR | VT_BYREF)) {
    // Stored before the changes below, so Written shows the text as it arrived and not as it goes
    // back.
    state_->Written.emplace_back(BstrText(*argument.pbstrVal));
    // Changes the content but neither the pointer nor the length, unlike the suffix below, which
    // replaces the whole string.
    if (state_->ByRefFirstUnit != 0 && SysStringLen(*argument.pbstrVal) > 0)
      (*argument.pbstrVal)[0] = state_->ByRefFirstUnit;
    if (!state_->ByRefSuffix.empty()) {
      // Built from the text as received, so a suffix also undoes the first unit overwritten above.
      // The copy is complete before the old string is freed; the caller then owns the new one.
      const std::u16string changed = state_->Written.back() + state_->ByRefSuffix;
      SysFreeString(*argument.pbstrVal);
      *argument.pbstrVal = NewBstr(changed);
    }
  } else {
    return DISP_E_TYPEMISMATCH;
  }
  return S_OK;
}

// The document is made from state_ because the parameter has already been moved from; this needs
// state_ to stay declared before document_.
TFakeControl::TFakeControl(std::shared_ptr<TFakeBrowserState> state)
    : state_(std::move(state)), document_(MakeComObject<TFakeDocument>(state_)) {
  ++liveFakeObjects;
}
TFakeControl::~TFakeControl() { --liveFakeObjects; }

HRESULT TFakeControl::QueryInterface(const IID& iid, void** object) {
  // Counted before the base class answers, so a test can tell whether the wrapper keeps the
  // interface or asks again.
  if (iid == IWebBrowser2::Iid) ++state_->QueriesForWebBrowser2;
  return TComObject<IWebBrowser2>::QueryInterface(iid, object);
}

HRESULT TFakeControl::GetIDsOfNames(const IID&, const char16_t* const*, unsigned, LCID, DISPID*) {
  return DISP_E_UNKNOWNNAME;
}

HRESULT TFakeControl::Invoke(DISPID member, const IID& iid, LCID locale, WORD flags,
                             DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                             unsigned* argumentError) {
  state_->Calls.push_back(
      InvokeCall(member, iid, locale, flags, parameters, result, exception, argumentError));
  if (const auto answer = Scripted(*state_, TFakeCall::Document)) return Answer(*answer, exception);
  if (member != DISPID_DOCUMENT || !result) return DISP_E_MEMBERNOTFOUND;
  // Success with the result untouched: a caller that passed VT_EMPTY gets it back.
  if (state_->NoDocument) return S_OK;
  result->vt = VT_DISPATCH;
  result->pdispVal = document_.Get();
  // The result carries a reference of its own, which the caller releases; document_ keeps the
  // control's.
  result->pdispVal->AddRef();
  return S_OK;
}

HRESULT TFakeControl::Navigate(BSTR address, VARIANT* flags, VARIANT* targetFrameName,
                               VARIANT* postData, VARIANT* headers) {
  state_->Calls.push_back("Navigate(" + Narrow(BstrText(address)) + ", " + OptionalArgument(flags) +
                          ", " + OptionalArgument(targetFrameName) + ", " +
                          OptionalArgument(postData) + ", " + OptionalArgument(headers) + ")");
  const auto answer = Scripted(*state_, TFakeCall::Navigate);
  if (!answer) return S_OK;
  if (answer->Reports) {
    const TFakeException& e = answer->Exception;
    // SetErrorInfo takes its own reference, so the temporary may go at the end of the statement.
    // Scode is not passed on, as an error object has no place for it; the caller has only the
    // returned status.
    SetErrorInfo(0, MakeComObject<TErrorInfo>(e.Description, e.Source, e.HelpFile).Get());
  }
  return answer->Status;
}
