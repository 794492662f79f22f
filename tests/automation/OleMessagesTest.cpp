#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CodePage.h"
#include "EOleException.h"
#include "OleMessages.h"

namespace {

struct TTrimCase {
  std::string Message;
  std::string Trimmed;
};

TEST(TrimMessageTail, RemovesTrailingControlsBlanksAndStopsOnly) {
  const std::vector<TTrimCase> rows{
      {"", ""},
      {"...", ""},
      {"Done. ", "Done"},
      {"a.b.", "a.b"},
      {"x\r\n", "x"},
      {"x\t\x7F", "x"},
      {" lead", " lead"},
      {"ok!", "ok!"},
      // 0x81 0x42 is the full stop "。": a double-byte character, never removed.
      {"\x8F\x49\x97\xB9\x81\x42\r\n", "\x8F\x49\x97\xB9\x81\x42"},
      // A lead byte takes the "." after it as its second byte.
      {"a\x81.", "a\x81."},
      {"a\x81..", "a\x81."},
      // A lone lead byte at the end is a character of its own and not a blank.
      {"a\x81", "a\x81"},
      // Half-width katakana are single bytes above the ASCII range and stay.
      {"\xB1\xB2. ", "\xB1\xB2"},
  };
  for (const TTrimCase& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.Message));
    EXPECT_EQ(TrimMessageTail(row.Message), row.Trimmed);
  }
}

TEST(SystemErrorMessage, CodesWithoutTextGiveEightUpperCaseHexDigits) {
  EXPECT_EQ(SystemErrorMessage(MakeHResult(0x800A01A8)),
            WideCharToMultiByte(CP_ACP, u"OLE エラー 800A01A8"));
  EXPECT_EQ(SystemErrorMessage(0x2A), WideCharToMultiByte(CP_ACP, u"OLE エラー 0000002A"));
}

TEST(SystemErrorMessage, EveryCodeThatCanReachTheUserHasText) {
  for (HRESULT code : {S_FALSE,
                       E_FAIL,
                       E_NOINTERFACE,
                       E_OUTOFMEMORY,
                       E_INVALIDARG,
                       E_ACCESSDENIED,
                       E_POINTER,
                       E_NOTIMPL,
                       E_UNEXPECTED,
                       DISP_E_UNKNOWNINTERFACE,
                       DISP_E_MEMBERNOTFOUND,
                       DISP_E_PARAMNOTFOUND,
                       DISP_E_TYPEMISMATCH,
                       DISP_E_UNKNOWNNAME,
                       DISP_E_NONAMEDARGS,
                       DISP_E_BADVARTYPE,
                       DISP_E_EXCEPTION,
                       DISP_E_OVERFLOW,
                       DISP_E_BADINDEX,
                       DISP_E_UNKNOWNLCID,
                       DISP_E_ARRAYISLOCKED,
                       DISP_E_BADPARAMCOUNT,
                       DISP_E_PARAMNOTOPTIONAL,
                       DISP_E_BADCALLEE,
                       DISP_E_NOTACOLLECTION,
                       DISP_E_DIVBYZERO,
                       DISP_E_BUFFERTOOSMALL}) {
    SCOPED_TRACE(code);
    const std::string message = SystemErrorMessage(code);
    EXPECT_EQ(message.find("OLE"), std::string::npos);
    EXPECT_EQ(message.find('\r'), std::string::npos);
    // Japanese text ending in the double-byte full stop, kept by the trimming.
    EXPECT_EQ(message.substr(message.size() - 2), "\x81\x42");
  }
}

TEST(EOleSysError, OwnMessageWinsOverTheSystemText) {
  EXPECT_EQ(EOleSysError("own", E_FAIL).Message(), "own");
  EXPECT_EQ(EOleSysError("", E_FAIL).Message(),
            WideCharToMultiByte(CP_ACP, u"処理に失敗しました。"));
}

}  // namespace
