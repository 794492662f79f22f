/*
 * Checks how the wrapper talks to the control when things go well: which calls it makes, in which
 * order and with which arguments, and what text arrives. One Navigate comes first, then a
 * Document, Lookup and Write call for each piece of the page. Other tests cover the text that a
 * by-reference write brings back into the caller's string, and when the IWebBrowser2 interface is
 * fetched. The expected calls are literal texts in the format of the fake's log, so the two have
 * to change together.
 */
#include <string>
#include <vector>

#include "EIntfCastError.h"
#include "EOleError.h"
#include "ThreadCore.h"
#include "WrapperFixture.h"

namespace {

const std::string kNavigate = "Navigate(about:blank, omitted, omitted, omitted, omitted)";
// The result must be passed in as VT_EMPTY, since the fake logs its type on entry.
const std::string kDocument =
    "Invoke(203, IID_NULL, lcid 0, PROPERTYGET, args 0 named 0, result VT_EMPTY, excepinfo, no "
    "argerr)";
// The locale differs on purpose between the expected calls: 1041 for the lookup, 0 for each
// Invoke.
const std::string kLookup = "GetIDsOfNames(IID_NULL, write, count 1, lcid 1041)";
const std::string kWriteByValue =
    "Invoke(7, IID_NULL, lcid 0, METHOD, args 1 named 0 VT_BSTR, no result, excepinfo, no argerr)";
const std::string kWriteByRef =
    "Invoke(7, IID_NULL, lcid 0, METHOD, args 1 named 0 VT_BSTR|VT_BYREF, no result, excepinfo, no "
    "argerr)";

std::string Cp932(std::u16string_view text) { return WideCharToMultiByte(CP_ACP, text); }

// A thread file of `lines` posts with Japanese fields.
std::string ThreadFile(int lines) {
  // Every line ends in a line feed and the bodies count from 0, so no two posts are alike and a
  // swapped piece shows; 0 lines give an empty file.
  std::string file;
  for (int i = 0; i < lines; ++i)
    file += Cp932(u"名無しさん<>sage<>2006/08/07<>本文") + std::to_string(i) + "\n";
  return file;
}

class WrapperCallSequence : public TWrapperTest, public ::testing::WithParamInterface<int> {};

TEST_P(WrapperCallSequence, OneNavigateThenATriplePerPiece) {
  const int lines = GetParam();
  TFakeView view;
  TFakeHttpClient http{{}, ThreadFile(lines)};

  ViewThread("1154557058", http, view.Wrapper);

  std::vector<std::string> expected{kNavigate};
  // The fixed first and last pieces go by value, the posts between them by reference. Three lines
  // give five pieces and 1 + 5 * 3 = 16 calls; with 0 lines both pieces go by value and no
  // by-reference write is expected.
  for (int piece = 0; piece < lines + 2; ++piece) {
    const bool byValue = piece == 0 || piece == lines + 1;
    expected.insert(expected.end(), {kDocument, kLookup, byValue ? kWriteByValue : kWriteByRef});
  }
  EXPECT_EQ(view.State->Calls, expected);

  // The document receives the pieces in order, each as its view text.
  TLineList fileLines;
  TFieldList fields;
  SplitThreadLines(http.Body, fileLines);
  // Composed with the program's own functions, so this checks order, completeness and conversion,
  // not the mark-up itself.
  std::vector<std::u16string> pieces{ToViewText(PagePrologue)};
  for (int i = 0; i < lines; ++i) {
    SplitPostFields(fileLines[i], fields);
    // Posts are numbered from 1 while the lines are indexed from 0.
    pieces.push_back(
        ToViewText(ComposePostMarkup(i + 1, {fields[0], fields[1], fields[2], fields[3]})));
  }
  pieces.push_back(ToViewText(PageEpilogue));
  EXPECT_EQ(view.State->Written, pieces);
}

INSTANTIATE_TEST_SUITE_P(Lines, WrapperCallSequence, ::testing::Values(0, 1, 3, 25),
                         [](const auto& row) { return std::to_string(row.param) + "Lines"; });

// S_FALSE is let through for these two kinds only; from Document or Write the same status raises
// EOleSysError, as the failure table expects.
TEST_F(TWrapperTest, SuccessCodesOfNavigateAndLookupAreNotFailures) {
  for (TFakeCall call : {TFakeCall::Navigate, TFakeCall::Lookup}) {
    SCOPED_TRACE(static_cast<int>(call));
    TFakeView view;
    view.State->Answer = TFakeAnswer{call, 0, S_FALSE};
    TFakeHttpClient http{{}, ThreadFile(2)};
    EXPECT_NO_THROW(ViewThread("1", http, view.Wrapper));
    // Two posts plus prologue and epilogue: the piece whose lookup answered S_FALSE was written as
    // well.
    EXPECT_EQ(view.State->Written.size(), 4u);
  }
}

TEST_F(TWrapperTest, ByReferenceTextComesBackAsTheDocumentLeftIt) {
  TFakeView view;
  view.State->ByRefSuffix = u"済み";
  std::string fragment = Cp932(u"<p>本文</p>");
  // The fragment is input and output at once: it is converted for the call and replaced by the
  // document's text afterwards.
  view.Wrapper.DocumentWriteByRef(fragment);
  EXPECT_EQ(fragment, Cp932(u"<p>本文</p>済み"));
  // The fake records the text before appending, so the suffix must not appear here.
  EXPECT_EQ(view.State->Written, std::vector<std::u16string>{u"<p>本文</p>"});
}

// A by-reference text that the document left alone comes back as the piece converted back to the
// code page: the piece itself where it round-trips, other bytes where it does not.
struct TWriteBackRow {
  const char* Name;
  std::string Piece;
  char16_t FirstUnitInPlace;  // the document overwrites the text's first unit with it (0: no)
  std::string Expected;
};

class ByReferenceWriteBack : public TWrapperTest,
                             public ::testing::WithParamInterface<TWriteBackRow> {};

TEST_P(ByReferenceWriteBack, FragmentHoldsTheTextConvertedBack) {
  const TWriteBackRow& row = GetParam();
  TFakeView view;
  view.State->ByRefFirstUnit = row.FirstUnitInPlace;
  std::string fragment = row.Piece;
  view.Wrapper.DocumentWriteByRef(fragment);
  EXPECT_EQ(fragment, row.Expected);
  // What arrives is the piece before any change in place, so this holds for the overwritten row
  // too.
  EXPECT_EQ(view.State->Written, std::vector<std::u16string>{ToViewText(row.Piece)});
}

// The result can differ in length from the piece: "abc\x81" has 4 bytes and comes back with 5, as
// the lone lead byte turns into a two-byte character. In "\x81 x" the blank is no valid second
// byte, so it survives after the replacement. The literal before "b" is split because a hex escape
// would otherwise take the b as a further digit.
INSTANTIATE_TEST_SUITE_P(
    Rows, ByReferenceWriteBack,
    ::testing::Values(
        TWriteBackRow{"JapaneseText", Cp932(u"1 : <b>名無し</b>[sage] ｶﾀｶﾅ①<p>本文</p><hr>"), 0,
                      Cp932(u"1 : <b>名無し</b>[sage] ｶﾀｶﾅ①<p>本文</p><hr>")},
        TWriteBackRow{"NecSelectedIbmRowBecomesIbmRow", "<p>\xED\x40</p>", 0, "<p>\xFA\x5C</p>"},
        TWriteBackRow{"NecRowThirteenLookAlikeBecomesJis", "\x87\x90", 0, "\x81\xE0"},
        TWriteBackRow{"UndefinedPairBecomesMiddleDot",
                      "a\x85\x40"
                      "b",
                      0,
                      "a\x81\x45"
                      "b"},
        TWriteBackRow{"LeadByteAtTheEndBecomesMiddleDot", "abc\x81", 0, "abc\x81\x45"},
        TWriteBackRow{"LeadByteBeforeAsciiBecomesMiddleDot", "\x81 x", 0, "\x81\x45 x"},
        TWriteBackRow{"TextChangedInPlaceComesBackChanged", Cp932(u"<p>本文</p>"), u'＜',
                      Cp932(u"＜p>本文</p>")}),
    [](const auto& row) { return std::string(row.param.Name); });

// The caller's string may be replaced only after a successful call; when the write throws, it must
// still hold the original bytes.
TEST_F(TWrapperTest, FailedByReferenceWriteLeavesTheFragment) {
  TFakeView view;
  view.State->ByRefSuffix = u"済み";
  view.State->Answer = TFakeAnswer{TFakeCall::Write, 0, E_FAIL};
  std::string fragment = "<p>x</p>";
  EXPECT_THROW(view.Wrapper.DocumentWriteByRef(fragment), EOleError);
  EXPECT_EQ(fragment, "<p>x</p>");
}

TEST_F(TWrapperTest, BrowserInterfaceIsTakenAtTheFirstNavigateAndKept) {
  TFakeView view;
  // Building the wrapper must not ask for the interface yet, so a control lacking it is noticed
  // only at Navigate.
  EXPECT_EQ(view.State->QueriesForWebBrowser2, 0);
  view.Wrapper.Navigate(u"about:blank");
  view.Wrapper.Navigate(u"about:blank");
  EXPECT_EQ(view.State->QueriesForWebBrowser2, 1);
  EXPECT_EQ(view.State->Calls, (std::vector<std::string>{kNavigate, kNavigate}));
}

TEST_F(TWrapperTest, ControlWithoutBrowserInterfaceFailsNavigate) {
  // Stands outside the try block because construction has to succeed with such a control; the cast
  // error is expected from Navigate alone.
  TWebBrowserAutomation wrapper{MakeComObject<TDispatchOnlyControl>()};
  try {
    wrapper.Navigate(u"about:blank");
    FAIL() << "no exception";
  } catch (const EIntfCastError& e) {
    EXPECT_EQ(e.Message(), "Interface not supported");
  }
}

}  // namespace
