#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Guid.h"

// The web browser control's persisted state, as the form description stores it: 156 bytes,
// little-endian throughout. A first part of 76 bytes holds the extent and the control's own
// state; a shell link header of 76 bytes that names no target and the link's terminal block
// follow.

// The control's size in HIMETRIC units (0.01 mm).
struct TControlExtent {
  std::int32_t Width;
  std::int32_t Height;
};

inline constexpr std::size_t WebBrowserControlDataSize = 156;
using TWebBrowserControlData = std::array<char, WebBrowserControlDataSize>;

namespace control_data {

inline constexpr std::uint32_t kFirstPartLength = 76;
inline constexpr GUID kStateClass{
    0x0057D0E0, 0x3573, 0x11CF, {0xAE, 0x69, 0x08, 0x00, 0x2B, 0x2E, 0x12, 0x62}};
inline constexpr std::uint32_t kLinkHeaderSize = 0x4C;
inline constexpr GUID kLinkClass{0x00021401, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// Appends the fields one after another.
class TWriter {
 public:
  constexpr void U16(std::uint16_t value) { Bytes(value, 2); }
  constexpr void U32(std::uint32_t value) { Bytes(value, 4); }
  constexpr void Zeros(std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) data_[size_++] = 0;
  }
  constexpr void Guid(const GUID& guid) {
    U32(guid.Data1);
    U16(guid.Data2);
    U16(guid.Data3);
    for (std::uint8_t byte : guid.Data4) data_[size_++] = static_cast<char>(byte);
  }
  constexpr std::size_t Size() const { return size_; }
  constexpr const TWebBrowserControlData& Data() const { return data_; }

 private:
  constexpr void Bytes(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) data_[size_++] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }
  TWebBrowserControlData data_{};
  std::size_t size_ = 0;
};

}  // namespace control_data

// The stored state of a control of `extent`; made at compile time, so a form description can
// hold it.
constexpr TWebBrowserControlData WriteControlData(TControlExtent extent) {
  control_data::TWriter w;
  w.U32(control_data::kFirstPartLength);
  w.U32(static_cast<std::uint32_t>(extent.Width));
  w.U32(static_cast<std::uint32_t>(extent.Height));
  w.Zeros(24);
  w.U32(76);
  w.Zeros(8);
  w.U32(1);
  w.Guid(control_data::kStateClass);
  w.U32(8);
  w.U32(0);
  // A shell link header that names no target: only the Unicode flag, shown normally.
  w.U32(control_data::kLinkHeaderSize);
  w.Guid(control_data::kLinkClass);
  w.U32(0x00000080);  // link flags
  w.U32(0);           // file attributes
  w.Zeros(24);        // creation, access and write times
  w.U32(0);           // file size
  w.U32(0);           // icon index
  w.U32(1);           // show command: normal
  w.U16(0);           // hot key
  w.U16(0);
  w.U32(0);
  w.U32(0);
  w.U32(0);  // terminal block: no extra data
  if (w.Size() != WebBrowserControlDataSize) throw "the stored state must fill its 156 bytes";
  return w.Data();
}

// The extent stored in `controlData`; EOleError when the bytes are not the control's layout.
TControlExtent ReadControlDataExtent(std::string_view controlData);

// HIMETRIC units to pixels at `pixelsPerInch`, rounded to the nearest pixel.
int HimetricToPixels(std::int32_t himetric, int pixelsPerInch);
