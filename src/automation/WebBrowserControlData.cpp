#include "WebBrowserControlData.h"

#include <cstring>
#include <string>

#include "CodePage.h"
#include "EOleError.h"
#include "Guid.h"

namespace {

// The layout: a first part of 76 bytes with the extent and the control's own state, then a
// shell link header of 76 bytes, then the link's terminal block.
constexpr std::size_t kFirstPartLength = 76;
constexpr std::size_t kWidthOffset = 4;
constexpr std::size_t kHeightOffset = 8;
constexpr std::size_t kStateClassOffset = 52;
constexpr GUID kStateClass{
    0x0057D0E0, 0x3573, 0x11CF, {0xAE, 0x69, 0x08, 0x00, 0x2B, 0x2E, 0x12, 0x62}};
constexpr std::size_t kLinkOffset = 76;
constexpr std::uint32_t kLinkHeaderSize = 0x4C;
constexpr std::size_t kLinkClassOffset = kLinkOffset + 4;
constexpr GUID kLinkClass{0x00021401, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr std::size_t kTerminalOffset = 152;

std::uint32_t ReadUint32(std::string_view data, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[offset + i])) << (8 * i);
  return value;
}

GUID ReadGuid(std::string_view data, std::size_t offset) {
  GUID guid{ReadUint32(data, offset), 0, 0, {}};
  guid.Data2 = static_cast<std::uint16_t>(ReadUint32(data, offset + 4) & 0xFFFF);
  guid.Data3 = static_cast<std::uint16_t>(ReadUint32(data, offset + 4) >> 16);
  std::memcpy(guid.Data4.data(), data.data() + offset + 8, guid.Data4.size());
  return guid;
}

[[noreturn]] void RaiseMalformed(std::u16string_view reason) {
  throw EOleError(WideCharToMultiByte(CP_ACP, u"WebBrowser の ControlData が正しくありません: ") +
                  WideCharToMultiByte(CP_ACP, reason));
}

}  // namespace

TControlExtent ReadControlDataExtent(std::string_view controlData) {
  if (controlData.size() != WebBrowserControlDataSize)
    RaiseMalformed(u"長さが 156 バイトではありません");
  if (ReadUint32(controlData, 0) != kFirstPartLength ||
      !(ReadGuid(controlData, kStateClassOffset) == kStateClass))
    RaiseMalformed(u"コントロールの状態の部分が壊れています");
  if (ReadUint32(controlData, kLinkOffset) != kLinkHeaderSize ||
      !(ReadGuid(controlData, kLinkClassOffset) == kLinkClass) ||
      ReadUint32(controlData, kTerminalOffset) != 0)
    RaiseMalformed(u"リンクの部分が壊れています");
  const auto width = static_cast<std::int32_t>(ReadUint32(controlData, kWidthOffset));
  const auto height = static_cast<std::int32_t>(ReadUint32(controlData, kHeightOffset));
  if (width < 0 || height < 0) RaiseMalformed(u"大きさが負の値です");
  return {width, height};
}

int HimetricToPixels(std::int32_t himetric, int pixelsPerInch) {
  constexpr std::int64_t kHimetricPerInch = 2540;
  const std::int64_t scaled = std::int64_t{himetric} * pixelsPerInch;
  const std::int64_t half = scaled < 0 ? -kHimetricPerInch / 2 : kHimetricPerInch / 2;
  return static_cast<int>((scaled + half) / kHimetricPerInch);
}
