/*
 * Looks a status code up in a fixed table of Japanese messages and returns a copy of the text, or
 * an empty string for a code that has no row. SystemErrorMessage relies on that empty string to
 * show the code's digits instead. The texts end in a line break, which that caller trims; the
 * Japanese full stop before it stays, being a double-byte character there.
 */
#include "SystemMessages.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace {

// Our own wording for the codes that can reach the user.
constexpr std::array<std::pair<HRESULT, std::u16string_view>, 29> kMessages{{
    {S_FALSE, u"操作が正しくありません。\r\n"},
    {E_NOTIMPL, u"この処理は用意されていません。\r\n"},
    {E_NOINTERFACE, u"要求されたインターフェイスはありません。\r\n"},
    {E_POINTER, u"無効なポインタが渡されました。\r\n"},
    {E_ABORT, u"操作は中止されました。\r\n"},
    {E_FAIL, u"処理に失敗しました。\r\n"},
    {E_UNEXPECTED, u"予期しない障害が起きました。\r\n"},
    {E_ACCESSDENIED, u"アクセスは許可されていません。\r\n"},
    {E_OUTOFMEMORY, u"メモリが足りないため処理を続けられません。\r\n"},
    {E_INVALIDARG, u"引数の値が正しくありません。\r\n"},
    {CO_E_NOTINITIALIZED, u"オートメーションが初期化されていません。\r\n"},
    {DISP_E_UNKNOWNINTERFACE, u"インターフェイスが不明です。\r\n"},
    {DISP_E_MEMBERNOTFOUND, u"指定されたメンバが見つかりません。\r\n"},
    {DISP_E_PARAMNOTFOUND, u"指定された引数が見つかりません。\r\n"},
    {DISP_E_TYPEMISMATCH, u"引数の型が合いません。\r\n"},
    {DISP_E_UNKNOWNNAME, u"その名前は登録されていません。\r\n"},
    {DISP_E_NONAMEDARGS, u"名前付きの引数は使えません。\r\n"},
    {DISP_E_BADVARTYPE, u"値の型が正しくありません。\r\n"},
    {DISP_E_EXCEPTION, u"呼び出し先で例外が起きました。\r\n"},
    {DISP_E_OVERFLOW, u"値が範囲を超えています。\r\n"},
    {DISP_E_BADINDEX, u"インデックスが範囲の外です。\r\n"},
    {DISP_E_UNKNOWNLCID, u"ロケールが不明です。\r\n"},
    {DISP_E_ARRAYISLOCKED, u"配列はロックされています。\r\n"},
    {DISP_E_BADPARAMCOUNT, u"引数の数が正しくありません。\r\n"},
    {DISP_E_PARAMNOTOPTIONAL, u"省略できない引数が省略されました。\r\n"},
    {DISP_E_BADCALLEE, u"呼び出し先が正しくありません。\r\n"},
    {DISP_E_NOTACOLLECTION, u"コレクションではありません。\r\n"},
    {DISP_E_DIVBYZERO, u"0 で割ろうとしました。\r\n"},
    {DISP_E_BUFFERTOOSMALL, u"バッファが小さすぎます。\r\n"},
}};

}  // namespace

// A linear search over 29 rows; the array's size is written out, so it must change along with the
// rows.
std::u16string FormatSystemMessage(HRESULT code) {
  const auto found = std::find_if(kMessages.begin(), kMessages.end(),
                                  [code](const auto& entry) { return entry.first == code; });
  // S_OK has no row and so gives the empty string, which SystemErrorMessage would show as
  // 00000000.
  return found == kMessages.end() ? std::u16string() : std::u16string(found->second);
}
