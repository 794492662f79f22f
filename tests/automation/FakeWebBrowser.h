#pragma once

// A web browser control and its document that record every call made on them and answer as
// a test scripts them.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ComObject.h"
#include "Dispatch.h"
#include "WebBrowser2.h"

enum class TFakeCall { Navigate, Document, Lookup, Write };

// What a failing call reports besides its status: EXCEPINFO for Invoke, the thread's error
// object for Navigate.
struct TFakeException {
  std::u16string Description;
  std::u16string Source;
  std::u16string HelpFile;
  HRESULT Scode = S_OK;
};

// The answer to the `Occurrence`-th call (from 0) of one kind; `Exception` is reported only
// when `Reports` is set.
struct TFakeAnswer {
  TFakeCall Call;
  int Occurrence;
  HRESULT Status;
  bool Reports = false;
  TFakeException Exception = {};
};

struct TFakeBrowserState {
  std::vector<std::string> Calls;       // every call with its arguments, in order
  std::vector<std::u16string> Written;  // the texts of the successful writes
  std::optional<TFakeAnswer> Answer;
  bool NoDocument = false;      // Document gives an empty result
  std::u16string ByRefSuffix;   // a by-reference text comes back with this appended
  char16_t ByRefFirstUnit = 0;  // when set, overwrites a by-reference text's first unit in place
  int QueriesForWebBrowser2 = 0;
  int Counts[4] = {};
};

// How many fake controls and documents exist; a reference leak keeps one alive.
int LiveFakeObjects();

class TFakeDocument : public TComObject<IDispatch> {
 public:
  explicit TFakeDocument(std::shared_ptr<TFakeBrowserState> state);
  ~TFakeDocument() override;

  HRESULT GetIDsOfNames(const IID& iid, const char16_t* const* names, unsigned count, LCID locale,
                        DISPID* ids) override;
  HRESULT Invoke(DISPID member, const IID& iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                 VARIANT* result, EXCEPINFO* exception, unsigned* argumentError) override;

 private:
  std::shared_ptr<TFakeBrowserState> state_;
};

class TFakeControl : public TComObject<IWebBrowser2> {
 public:
  explicit TFakeControl(std::shared_ptr<TFakeBrowserState> state);
  ~TFakeControl() override;

  HRESULT QueryInterface(const IID& iid, void** object) override;
  HRESULT GetIDsOfNames(const IID& iid, const char16_t* const* names, unsigned count, LCID locale,
                        DISPID* ids) override;
  HRESULT Invoke(DISPID member, const IID& iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                 VARIANT* result, EXCEPINFO* exception, unsigned* argumentError) override;
  HRESULT Navigate(BSTR address, VARIANT* flags, VARIANT* targetFrameName, VARIANT* postData,
                   VARIANT* headers) override;

 private:
  std::shared_ptr<TFakeBrowserState> state_;
  TComPtr<TFakeDocument> document_;
};

// A control object that offers IDispatch but not IWebBrowser2.
class TDispatchOnlyControl : public TComObject<IDispatch> {
 public:
  HRESULT GetIDsOfNames(const IID&, const char16_t* const*, unsigned, LCID, DISPID*) override {
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT Invoke(DISPID, const IID&, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                 unsigned*) override {
    return DISP_E_MEMBERNOTFOUND;
  }
};

// The HTTP client of the view command: answers every GET with `Body`.
struct TFakeHttpClient {
  struct {
    std::string UserAgent;
  } Request;
  std::string Body;
  std::string Get(const std::string&) const { return Body; }
};
