// The view's control and document as automation objects, called the way any caller may.

#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "THtmlDocument.h"
#include "TWebBrowserControl.h"

namespace {

// One call of Invoke with what it must return and leave behind. Arguments gives the type of each
// variant passed, NamedArguments goes into the call's count of named arguments, and Input is the
// whole input expected afterwards.
struct TWriteCase {
  const char* Name;
  WORD Flags;
  std::vector<VARTYPE> Arguments;  // each VT_BSTR holds "x"
  unsigned NamedArguments;
  HRESULT Status;
  QByteArray Input;
};

// Each refused row breaks one rule while the rest of the call stays valid, so its status can be
// traced to that rule. A refused call must also leave the input empty and report no change.
TEST(HtmlDocument, WriteTakesOneTextArgumentByValueOrByReference) {
  const std::vector<TWriteCase> rows{
      {"by value", DISPATCH_METHOD, {VT_BSTR}, 0, S_OK, "x"},
      {"by reference", DISPATCH_METHOD, {VT_BSTR | VT_BYREF}, 0, S_OK, "x"},
      {"method or property", DISPATCH_METHOD | DISPATCH_PROPERTYGET, {VT_BSTR}, 0, S_OK, "x"},
      {"property read", DISPATCH_PROPERTYGET, {VT_BSTR}, 0, DISP_E_MEMBERNOTFOUND, ""},
      {"no argument", DISPATCH_METHOD, {}, 0, DISP_E_BADPARAMCOUNT, ""},
      {"two arguments", DISPATCH_METHOD, {VT_BSTR, VT_BSTR}, 0, DISP_E_BADPARAMCOUNT, ""},
      {"named argument", DISPATCH_METHOD, {VT_BSTR}, 1, DISP_E_NONAMEDARGS, ""},
      {"not a text", DISPATCH_METHOD, {VT_DISPATCH}, 0, DISP_E_TYPEMISMATCH, ""},
      {"empty", DISPATCH_METHOD, {VT_EMPTY}, 0, DISP_E_TYPEMISMATCH, ""},
  };
  for (const TWriteCase& row : rows) {
    SCOPED_TRACE(row.Name);
    int changes = 0;
    // A new document for each row, so the input and the change count belong to this call alone.
    const TComPtr<THtmlDocument> document = MakeComObject<THtmlDocument>([&] { ++changes; });
    // The variants below only borrow this string, by pointer or by the address of the pointer.
    // They are not cleared here, since clearing one would free a string it does not own.
    TBstr text(SysAllocStringLen(u"x", 1));
    std::vector<VARIANT> arguments(row.Arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
      // Only the two text types get a value. The rows with VT_DISPATCH and VT_EMPTY must be
      // refused on the type alone.
      arguments[i].vt = row.Arguments[i];
      if (row.Arguments[i] == VT_BSTR) arguments[i].bstrVal = text.Get();
      if (row.Arguments[i] == (VT_BSTR | VT_BYREF)) arguments[i].pbstrVal = text.Address();
    }
    // The "named argument" row passes one text, which is the right count, so only the presence of
    // a name can cause its refusal.
    DISPID named = 0;
    DISPPARAMS parameters{arguments.data(), row.NamedArguments ? &named : nullptr,
                          static_cast<unsigned>(arguments.size()), row.NamedArguments};
    // Starts at a value no call with so few arguments could report, so the 0 checked after a type
    // mismatch must have been written by Invoke.
    unsigned argumentError = 99;
    EXPECT_EQ(document->Invoke(THtmlDocument::WriteId, IID_NULL, 0, row.Flags, &parameters, nullptr,
                               nullptr, &argumentError),
              row.Status);
    EXPECT_EQ(document->Input(), row.Input);
    EXPECT_EQ(changes, row.Status == S_OK ? 1 : 0);
    if (row.Status == DISP_E_TYPEMISMATCH) {
      EXPECT_EQ(argumentError, 0u);
    }
  }
}

// One write by value, as the view's wrapper makes it.
HRESULT WriteByValue(THtmlDocument& document, std::u16string_view piece) {
  // The length is passed along, so the piece needs no terminator and may be empty.
  TBstr text(SysAllocStringLen(piece.data(), piece.size()));
  VARIANT argument;
  argument.vt = VT_BSTR;
  argument.bstrVal = text.Get();
  DISPPARAMS parameters{&argument, nullptr, 1, 0};
  // The result, exception and argument error pointers are all null here, and the callers still
  // expect S_OK.
  return document.Invoke(THtmlDocument::WriteId, IID_NULL, 0, DISPATCH_METHOD, &parameters, nullptr,
                         nullptr, nullptr);
}

TEST(HtmlDocument, InputIsEveryWriteInOrderAsUtf8) {
  // No change callback is given, and writes must succeed without one.
  const TComPtr<THtmlDocument> document = MakeComObject<THtmlDocument>(nullptr);
  // The empty piece is a valid write that adds nothing.
  for (std::u16string_view piece : {u"<html><body>", u"1 : 名無し", u"", u"</body></html>"}) {
    ASSERT_EQ(WriteByValue(*document.Get(), piece), S_OK);
  }
  EXPECT_EQ(document->Input(), QStringView(u"<html><body>1 : 名無し</body></html>").toUtf8());
}

// Each write reaches the input as the UTF-8 of its own text, however big the input grows; a
// surrogate left unpaired is replaced within its own write.
TEST(HtmlDocument, InputIsEachWriteAsItsOwnUtf8AtAnySize) {
  const TComPtr<THtmlDocument> document = MakeComObject<THtmlDocument>(nullptr);
  const std::u16string post = u"1 : <b>名無しさん</b>[sage] ｷﾀ━(ﾟ∀ﾟ)━!!<p>本文 <br> ①</p><hr>";
  // This piece and the next would form one valid pair if the texts were joined before conversion.
  // Converted one by one they give "x?" and "?y", while the piece holding the whole pair gives one
  // four-byte sequence.
  const std::u16string highAtTheEnd = u"x\xD83D";
  const std::u16string lowAlone = u"\xDE00y";
  const std::u16string pair = u"\xD83D\xDE00";
  std::vector<std::u16string> pieces{highAtTheEnd, lowAlone, pair, u""};
  // Past several doublings of the input and past the size from which it asks for huge pages.
  while (pieces.size() < 200'000) pieces.push_back(post);
  // Nothing follows this unpaired surrogate, so it must be replaced at once and not held back for
  // a later write.
  pieces.push_back(highAtTheEnd);
  QByteArray expected;
  for (const std::u16string& piece : pieces) {
    ASSERT_EQ(WriteByValue(*document.Get(), piece), S_OK);
    expected += QStringView(piece.data(), static_cast<qsizetype>(piece.size())).toUtf8();
  }
  ASSERT_GT(expected.size(), 8 << 20);
  // Compared inside EXPECT_TRUE, so a failure does not print megabytes of input.
  EXPECT_TRUE(document->Input() == expected);
  EXPECT_TRUE(document->Input().startsWith("x?"));
}

// Every unit outside the surrogates, each after an ASCII run of another length (the runs are
// taken several units a step), comes out as toUtf8 writes it.
TEST(HtmlDocument, InputOfEveryUnitIsItsUtf8AfterAsciiRunsOfAnyLength) {
  const TComPtr<THtmlDocument> document = MakeComObject<THtmlDocument>(nullptr);
  std::u16string text;
  // The counter is wider than 16 bits because a char16_t could never exceed 0xFFFF and the loop
  // would not end.
  for (char32_t unit = 1; unit <= 0xFFFF; ++unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF) continue;
    // The run is 0 to 18 letters long: U+3042 is 12354, which leaves 4 when divided by 19, so it
    // follows four letters.
    text.append(unit % 19, u'a');
    text += static_cast<char16_t>(unit);
  }
  ASSERT_EQ(WriteByValue(*document.Get(), text), S_OK);
  EXPECT_TRUE(document->Input() ==
              QStringView(text.data(), static_cast<qsizetype>(text.size())).toUtf8());
}

// The whole name has to match, whatever its case: "writeln" begins with the known name and is
// still unknown.
TEST(HtmlDocument, OnlyWriteIsKnownInAnyCase) {
  const TComPtr<THtmlDocument> document = MakeComObject<THtmlDocument>(nullptr);
  struct TRow {
    const char16_t* Name;
    HRESULT Status;
  };
  for (const TRow& row : {TRow{u"write", S_OK}, TRow{u"WRITE", S_OK}, TRow{u"Write", S_OK},
                          TRow{u"writeln", DISP_E_UNKNOWNNAME}, TRow{u"close", DISP_E_UNKNOWNNAME},
                          TRow{u"", DISP_E_UNKNOWNNAME}}) {
    SCOPED_TRACE(QString::fromUtf16(row.Name).toStdString());
    // Starts at 0, so the -1 expected for an unknown name must have been stored by the call.
    DISPID id = 0;
    EXPECT_EQ(document->GetIDsOfNames(IID_NULL, &row.Name, 1, 0x0411, &id), row.Status);
    EXPECT_EQ(id, row.Status == S_OK ? THtmlDocument::WriteId : -1);
  }
}

TEST(WebBrowserControl, DocumentIsEmptyUntilTheFirstNavigateAndNewAfterEach) {
  int changes = 0;
  const TComPtr<TWebBrowserControl> control = MakeComObject<TWebBrowserControl>([&] { ++changes; });
  // Reads the document property as a caller would. The type is VT_DISPATCH even while there is no
  // document, in which case the pointer inside is null.
  auto document = [&control] {
    VARIANT result;
    DISPPARAMS none;
    EXPECT_EQ(control->Invoke(DISPID_DOCUMENT, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result,
                              nullptr, nullptr),
              S_OK);
    EXPECT_EQ(result.vt, VT_DISPATCH);
    // Taken before VariantClear, which releases the reference the result carries.
    TComPtr<IDispatch> held(result.pdispVal);
    VariantClear(&result);
    return held;
  };
  EXPECT_FALSE(document());

  TBstr blank(SysAllocStringLen(u"about:blank", 11));
  VARIANT omitted = OmittedArgument();
  ASSERT_EQ(control->Navigate(blank.Get(), &omitted, &omitted, &omitted, &omitted), S_OK);
  // Held to the end of the test, so a later document cannot be given the same address and make the
  // comparison after the second Navigate meaningless.
  const TComPtr<IDispatch> first = document();
  EXPECT_TRUE(first);
  EXPECT_EQ(document().Get(), first.Get());
  ASSERT_EQ(control->Navigate(blank.Get(), &omitted, &omitted, &omitted, &omitted), S_OK);
  EXPECT_NE(document().Get(), first.Get());
  // One change for each Navigate; reading the property adds none.
  EXPECT_EQ(changes, 2);
}

}  // namespace
