/*
 * Takes the control's extent out of its stored bytes and turns HIMETRIC lengths into pixels. The
 * reader checks the total length, then walks kLayout with a running offset, comparing the
 * identifying fields and picking up width and height on the way. A mismatch ends the walk with
 * EOleError.
 */
#include "WebBrowserControlData.h"

#include <cstring>
#include <string>

#include "CodePage.h"
#include "EOleError.h"

namespace {

using namespace control_data;

// Bytes past the fourth are skipped, which keeps the shift below 32. Without the unsigned char
// step, a byte such as 0x80 could sign-extend over the higher ones.
std::uint32_t ReadNumber(std::string_view data, std::size_t offset, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < size && i < 4; ++i)
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[offset + i])) << (8 * i);
  return value;
}

GUID ReadClass(std::string_view data, std::size_t offset) {
  GUID guid{ReadNumber(data, offset, 4),
            static_cast<std::uint16_t>(ReadNumber(data, offset + 4, 2)),
            static_cast<std::uint16_t>(ReadNumber(data, offset + 6, 2)),
            {}};
  std::memcpy(guid.Data4.data(), data.data() + offset + 8, guid.Data4.size());
  return guid;
}

bool HoldsItsValue(std::string_view data, std::size_t offset, const TField& field) {
  return field.Content == TContent::Class ? ReadClass(data, offset) == field.Class
                                          : ReadNumber(data, offset, field.Size) == field.Number;
}

[[noreturn]] void RaiseMalformed(std::u16string_view reason) {
  throw EOleError(WideCharToMultiByte(CP_ACP, u"WebBrowser の ControlData が正しくありません: ") +
                  WideCharToMultiByte(CP_ACP, reason));
}

}  // namespace

TControlExtent ReadControlDataExtent(std::string_view controlData) {
  // The reads below have no bounds check of their own: they rely on this length equalling the sum
  // of the field sizes.
  if (controlData.size() != WebBrowserControlDataSize)
    RaiseMalformed(u"長さが 156 バイトではありません");
  TControlExtent extent{};
  std::size_t offset = 0;
  for (const TField& field : kLayout) {
    if (field.Identifies && !HoldsItsValue(controlData, offset, field))
      RaiseMalformed(field.Part == TPart::Control ? u"コントロールの状態の部分が壊れています"
                                                  : u"リンクの部分が壊れています");
    if (field.Content == TContent::Width)
      extent.Width = static_cast<std::int32_t>(ReadNumber(controlData, offset, field.Size));
    if (field.Content == TContent::Height)
      extent.Height = static_cast<std::int32_t>(ReadNumber(controlData, offset, field.Size));
    offset += field.Size;
  }
  if (extent.Width < 0 || extent.Height < 0) RaiseMalformed(u"大きさが負の値です");
  return extent;
}

int HimetricToPixels(std::int32_t himetric, int pixelsPerInch) {
  constexpr std::int64_t kHimetricPerInch = 2540;
  // The product can pass 32 bits. For 100 units at 96 per inch: 9600 + 1270 = 10870, divided by
  // 2540 gives 4. The half takes the sign of the product because division truncates toward zero.
  const std::int64_t scaled = std::int64_t{himetric} * pixelsPerInch;
  const std::int64_t half = scaled < 0 ? -kHimetricPerInch / 2 : kHimetricPerInch / 2;
  return static_cast<int>((scaled + half) / kHimetricPerInch);
}
