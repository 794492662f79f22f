#include "WebBrowserControlData.h"

#include <cstring>
#include <string>

#include "CodePage.h"
#include "EOleError.h"

namespace {

// Where the reader finds what the writer put: the extent and the control's state class in the
// first part, then the link's header size and class, then its terminal block.
constexpr std::size_t kWidthOffset = 4;
constexpr std::size_t kHeightOffset = 8;
constexpr std::size_t kStateClassOffset = 52;
constexpr std::size_t kLinkOffset = control_data::kFirstPartLength;
constexpr std::size_t kLinkClassOffset = kLinkOffset + 4;
constexpr std::size_t kTerminalOffset = kLinkOffset + control_data::kLinkHeaderSize;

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
  if (ReadUint32(controlData, 0) != control_data::kFirstPartLength ||
      !(ReadGuid(controlData, kStateClassOffset) == control_data::kStateClass))
    RaiseMalformed(u"コントロールの状態の部分が壊れています");
  if (ReadUint32(controlData, kLinkOffset) != control_data::kLinkHeaderSize ||
      !(ReadGuid(controlData, kLinkClassOffset) == control_data::kLinkClass) ||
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
