#pragma once

#include <cstdint>
#include <string_view>

// The web browser control's persisted state, as the form description stores it.

// The control's size in HIMETRIC units (0.01 mm).
struct TControlExtent {
  std::int32_t Width;
  std::int32_t Height;
};

inline constexpr std::size_t WebBrowserControlDataSize = 156;

// The extent stored in `controlData`; EOleError when the bytes are not the control's layout.
TControlExtent ReadControlDataExtent(std::string_view controlData);

// HIMETRIC units to pixels at `pixelsPerInch`, rounded to the nearest pixel.
int HimetricToPixels(std::int32_t himetric, int pixelsPerInch);
