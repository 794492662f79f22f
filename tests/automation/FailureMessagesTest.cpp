/*
 * Drives the browser wrapper into scripted failures and checks what reaches the caller: the exact
 * exception type, the message as code page bytes, and the code, source and help file where the
 * type has them. A table pairs a fake answer with the expected exception, and one loop runs
 * ViewThread on a fresh fake view for each row. Two more tests call the wrapper directly, for an
 * error object that must not outlast its failure and for a control without a document. The shared
 * fixture checks afterwards that strings and fake objects were released, so the error paths are
 * covered for leaks too.
 */
#include <string>
#include <typeinfo>
#include <vector>

#include "EOleException.h"
#include "ThreadCore.h"
#include "WrapperFixture.h"

namespace {

enum class TRaised { OleError, OleSysError, OleException };

struct TFailureCase {
  const char* Name;
  TFakeAnswer Answer;
  TRaised Raised;
  std::u16string Message;
  HRESULT Code;  // EOleSysError and EOleException
  // Compared only when an EOleException arrives; NavigateWithoutErrorObject relies on the empty
  // defaults, since no error object was there to name a source.
  std::u16string Source = {};
  std::u16string HelpFile = {};
};

// Source and help file are fixed here, so a row using this must expect the same two texts in its
// Source and HelpFile.
TFakeException Described(std::u16string description, HRESULT scode) {
  return {std::move(description), u"HTMLDocument", u"C:\\help\\view.chm", scode};
}

// Failures on the third piece (or the Navigate); texts as the user sees them.
std::vector<TFailureCase> FailureCases() {
  // With DISP_E_EXCEPTION the expected code is the reported scode, not the status. For Navigate it
  // is the returned status, so NavigateWithErrorObject expects E_FAIL although its description was
  // given E_UNEXPECTED. Trailing blanks, controls and ASCII stops are cut from a description; when
  // nothing remains, as with " . .. ", the system text for the code takes its place.
  return {
      {"DocumentSFalse",
       {TFakeCall::Document, 2, S_FALSE},
       TRaised::OleSysError,
       u"操作が正しくありません。",
       S_FALSE},
      {"WriteSFalse",
       {TFakeCall::Write, 2, S_FALSE},
       TRaised::OleSysError,
       u"操作が正しくありません。",
       S_FALSE},
      {"WriteOtherStatus",
       {TFakeCall::Write, 2, DISP_E_TYPEMISMATCH},
       TRaised::OleSysError,
       u"引数の型が合いません。",
       DISP_E_TYPEMISMATCH},
      {"DocumentUnknownCode",
       {TFakeCall::Document, 2, MakeHResult(0x8BADF00D)},
       TRaised::OleSysError,
       u"OLE エラー 8BADF00D",
       MakeHResult(0x8BADF00D)},
      {"LookupUnknownName",
       {TFakeCall::Lookup, 2, DISP_E_UNKNOWNNAME},
       TRaised::OleError,
       u"メソッド 'write' はオートメーション オブジェクトでサポートしていません",
       S_OK},
      {"LookupOtherFailure",
       {TFakeCall::Lookup, 2, E_OUTOFMEMORY},
       TRaised::OleSysError,
       u"メモリが足りないため処理を続けられません。",
       E_OUTOFMEMORY},
      {"DescriptionEndsInStopAndBlank",
       {TFakeCall::Write, 2, DISP_E_EXCEPTION, true, Described(u"書き込めませんでした. ", E_FAIL)},
       TRaised::OleException,
       u"書き込めませんでした",
       E_FAIL,
       u"HTMLDocument",
       u"C:\\help\\view.chm"},
      {"DescriptionEndsInThreeStops",
       {TFakeCall::Write, 2, DISP_E_EXCEPTION, true, Described(u"Write failed...", E_ACCESSDENIED)},
       TRaised::OleException,
       u"Write failed",
       E_ACCESSDENIED,
       u"HTMLDocument",
       u"C:\\help\\view.chm"},
      {"DescriptionEndsInCrLf",
       {TFakeCall::Document, 2, DISP_E_EXCEPTION, true, Described(u"文書を読めません\r\n", E_FAIL)},
       TRaised::OleException,
       u"文書を読めません",
       E_FAIL,
       u"HTMLDocument",
       u"C:\\help\\view.chm"},
      {"DescriptionOfBlanksAndStops",
       {TFakeCall::Write, 2, DISP_E_EXCEPTION, true, Described(u" . .. ", E_ACCESSDENIED)},
       TRaised::OleException,
       u"アクセスは許可されていません。",
       E_ACCESSDENIED,
       u"HTMLDocument",
       u"C:\\help\\view.chm"},
      {"EmptyDescriptionUnknownCode",
       {TFakeCall::Write, 2, DISP_E_EXCEPTION, true, Described(u"", MakeHResult(0x00000ABC))},
       TRaised::OleException,
       u"OLE エラー 00000ABC",
       MakeHResult(0x00000ABC),
       u"HTMLDocument",
       u"C:\\help\\view.chm"},
      {"DoubleByteFullStopKept",
       {TFakeCall::Write, 2, DISP_E_EXCEPTION, true, Described(u"書けません。\t", E_FAIL)},
       TRaised::OleException,
       u"書けません。",
       E_FAIL,
       u"HTMLDocument",
       u"C:\\help\\view.chm"},
      {"NavigateWithErrorObject",
       {TFakeCall::Navigate, 0, E_FAIL, true, Described(u"移動できません.\r\n", E_UNEXPECTED)},
       TRaised::OleException,
       u"移動できません",
       E_FAIL,
       u"HTMLDocument",
       u"C:\\help\\view.chm"},
      {"NavigateWithoutErrorObject",
       {TFakeCall::Navigate, 0, E_INVALIDARG},
       TRaised::OleException,
       u"引数の値が正しくありません。",
       E_INVALIDARG},
  };
}

std::string Cp932(std::u16string_view text) { return WideCharToMultiByte(CP_ACP, text); }

// Compares exact types, because the catch clause and dynamic_cast also accept derived classes and
// would not tell a plain EOleError from a more specific one.
TRaised RaisedKind(const EOleError& e) {
  if (typeid(e) == typeid(EOleException)) return TRaised::OleException;
  if (typeid(e) == typeid(EOleSysError)) return TRaised::OleSysError;
  return TRaised::OleError;
}

TEST_F(TWrapperTest, FailuresRaiseTheirExceptionWithTheirMessage) {
  for (const TFailureCase& row : FailureCases()) {
    SCOPED_TRACE(row.Name);
    TFakeView view;
    view.State->Answer = row.Answer;
    // Three posts make five pieces: prologue, three posts, epilogue. Each piece makes one
    // Document, one Lookup and one Write call, so occurrence 2 of any of these kinds falls on the
    // second post.
    TFakeHttpClient http{{}, "a<>b<>c<>d\ne<>f<>g<>h\ni<>j<>k<>l\n"};
    try {
      ViewThread("1", http, view.Wrapper);
      // ADD_FAILURE does not leave the function as FAIL would, so the checks below and the
      // remaining rows still run.
      ADD_FAILURE() << "no exception";
    } catch (const EOleError& e) {
      EXPECT_EQ(RaisedKind(e), row.Raised);
      EXPECT_EQ(e.Message(), Cp932(row.Message));
      if (const auto* sys = dynamic_cast<const EOleSysError*>(&e)) {
        EXPECT_EQ(sys->ErrorCode(), row.Code);
      }
      if (const auto* ole = dynamic_cast<const EOleException*>(&e)) {
        EXPECT_EQ(ole->Source(), Cp932(row.Source));
        EXPECT_EQ(ole->HelpFile(), Cp932(row.HelpFile));
      }
    }
    // What was written before the failure stays; nothing is written after it.
    const bool navigateFailed = row.Answer.Call == TFakeCall::Navigate;
    // The prologue and the first post precede the failing piece, which gives 2; Navigate comes
    // before any write, which gives 0.
    EXPECT_EQ(view.State->Written.size(), navigateFailed ? 0u : 2u);
    if (!navigateFailed) {
      EXPECT_EQ(view.State->Written[0], u"<html><body>");
    }
  }
}

TEST_F(TWrapperTest, ErrorObjectIsTakenAwayByTheFailure) {
  TFakeView view;
  view.State->Answer =
      TFakeAnswer{TFakeCall::Navigate, 0, E_FAIL, true, Described(u"一度だけ", E_FAIL)};
  EXPECT_THROW(view.Wrapper.Navigate(u"about:blank"), EOleException);
  // The second Navigate is occurrence 1, as the fake goes on counting across scripts. It fails
  // without reporting, so a description left over from the first failure would show up in the
  // message below.
  view.State->Answer = TFakeAnswer{TFakeCall::Navigate, 1, E_FAIL};
  try {
    view.Wrapper.Navigate(u"about:blank");
    ADD_FAILURE() << "no exception";
  } catch (const EOleException& e) {
    EXPECT_EQ(e.Message(), Cp932(u"処理に失敗しました。"));
  }
}

TEST_F(TWrapperTest, NoCurrentDocumentIsAFailedWrite) {
  TFakeView view;
  // The fake then reports success with an empty result, so the wrapper has to notice the missing
  // document without any failing status.
  view.State->NoDocument = true;
  try {
    view.Wrapper.DocumentWrite("<html><body>");
    ADD_FAILURE() << "no exception";
  } catch (const EOleError& e) {
    EXPECT_EQ(e.Message(), Cp932(u"HTML ビューに現在のドキュメントがありません"));
  }
  EXPECT_TRUE(view.State->Written.empty());
}

}  // namespace
