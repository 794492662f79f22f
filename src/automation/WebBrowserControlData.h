#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Guid.h"

// The web browser control's persisted state, as the form description stores it: 156 bytes,
// little-endian throughout. A first part of 76 bytes holds the extent and the control's own
// state; a shell link header of 76 bytes that names no target and the link's terminal block
// follow. One description of the layout (kLayout) serves the writer and the reader.

// The control's size in HIMETRIC units (0.01 mm).
struct TControlExtent {
  std::int32_t Width;
  std::int32_t Height;
};

inline constexpr std::size_t WebBrowserControlDataSize = 156;
using TWebBrowserControlData = std::array<char, WebBrowserControlDataSize>;

namespace control_data {

inline constexpr std::uint32_t kFirstPartLength = 76;

// Which part a field belongs to, for the reason a malformed state is refused.
enum class TPart { Control, Link };
enum class TContent {
  Number,  // `Number`, little-endian in `Size` bytes (zeros past the fourth)
  Class,   // `Class`, 16 bytes
  Width,   // the extent's, 4 bytes
  Height,
};

struct TField {
  TPart Part;
  std::size_t Size;
  TContent Content;
  std::uint32_t Number = 0;
  GUID Class = {};
  // The reader requires this very value: the fields that say the bytes are this layout.
  bool Identifies = false;
};

// The layout, field by field in order: the writer writes these fields one after another, and
// the reader finds each at the sum of the sizes before it.
inline constexpr TField kLayout[] = {
    {TPart::Control, 4, TContent::Number, kFirstPartLength, {}, true},
    {TPart::Control, 4, TContent::Width},
    {TPart::Control, 4, TContent::Height},
    {TPart::Control, 24, TContent::Number, 0},
    {TPart::Control, 4, TContent::Number, 76},
    {TPart::Control, 8, TContent::Number, 0},
    {TPart::Control, 4, TContent::Number, 1},
    {TPart::Control,
     16,
     TContent::Class,
     0,
     {0x0057D0E0, 0x3573, 0x11CF, {0xAE, 0x69, 0x08, 0x00, 0x2B, 0x2E, 0x12, 0x62}},
     true},
    {TPart::Control, 4, TContent::Number, 8},
    {TPart::Control, 4, TContent::Number, 0},
    // A shell link header that names no target: only the Unicode flag, shown normally.
    {TPart::Link, 4, TContent::Number, 0x4C, {}, true},  // header size
    {TPart::Link,
     16,
     TContent::Class,
     0,
     {0x00021401, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}},
     true},
    {TPart::Link, 4, TContent::Number, 0x00000080},   // link flags
    {TPart::Link, 4, TContent::Number, 0},            // file attributes
    {TPart::Link, 24, TContent::Number, 0},           // creation, access and write times
    {TPart::Link, 4, TContent::Number, 0},            // file size
    {TPart::Link, 4, TContent::Number, 0},            // icon index
    {TPart::Link, 4, TContent::Number, 1},            // show command: normal
    {TPart::Link, 2, TContent::Number, 0},            // hot key
    {TPart::Link, 10, TContent::Number, 0},           // reserved
    {TPart::Link, 4, TContent::Number, 0, {}, true},  // terminal block: no extra data
};

constexpr std::size_t LayoutSize() {
  std::size_t size = 0;
  for (const TField& field : kLayout) size += field.Size;
  return size;
}
static_assert(LayoutSize() == WebBrowserControlDataSize);

constexpr void PutNumber(char* at, std::uint32_t value, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i)
    at[i] = i < 4 ? static_cast<char>((value >> (8 * i)) & 0xFF) : '\0';
}

constexpr void PutClass(char* at, const GUID& guid) {
  PutNumber(at, guid.Data1, 4);
  PutNumber(at + 4, guid.Data2, 2);
  PutNumber(at + 6, guid.Data3, 2);
  for (std::size_t i = 0; i < guid.Data4.size(); ++i) at[8 + i] = static_cast<char>(guid.Data4[i]);
}

}  // namespace control_data

// The stored state of a control of `extent`; made at compile time, so a form description can
// hold it.
constexpr TWebBrowserControlData WriteControlData(TControlExtent extent) {
  using namespace control_data;
  TWebBrowserControlData data{};
  std::size_t offset = 0;
  for (const TField& field : kLayout) {
    char* at = data.data() + offset;
    switch (field.Content) {
      case TContent::Number:
        PutNumber(at, field.Number, field.Size);
        break;
      case TContent::Class:
        PutClass(at, field.Class);
        break;
      case TContent::Width:
        PutNumber(at, static_cast<std::uint32_t>(extent.Width), field.Size);
        break;
      case TContent::Height:
        PutNumber(at, static_cast<std::uint32_t>(extent.Height), field.Size);
        break;
    }
    offset += field.Size;
  }
  return data;
}

// The extent stored in `controlData`; EOleError when the bytes are not the control's layout.
TControlExtent ReadControlDataExtent(std::string_view controlData);

// HIMETRIC units to pixels at `pixelsPerInch`, rounded to the nearest pixel.
int HimetricToPixels(std::int32_t himetric, int pixelsPerInch);
