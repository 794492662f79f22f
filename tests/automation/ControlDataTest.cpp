#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "EOleError.h"
#include "WebBrowserControlData.h"

namespace {

void PutUint32(std::string& data, std::size_t offset, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) data[offset + i] = static_cast<char>(value >> (8 * i));
}

// The control's stored state as the form keeps it: 688 x 386 pixels at 96 pixels per inch.
std::string FormControlData() {
  std::string data(156, '\0');
  PutUint32(data, 0, 76);
  PutUint32(data, 4, 18203);
  PutUint32(data, 8, 10213);
  PutUint32(data, 36, 76);
  PutUint32(data, 48, 1);
  const unsigned char stateClass[16] = {0xE0, 0xD0, 0x57, 0x00, 0x73, 0x35, 0xCF, 0x11,
                                        0xAE, 0x69, 0x08, 0x00, 0x2B, 0x2E, 0x12, 0x62};
  data.replace(52, 16, reinterpret_cast<const char*>(stateClass), 16);
  PutUint32(data, 68, 8);
  PutUint32(data, 76, 0x4C);
  const unsigned char linkClass[16] = {0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                       0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
  data.replace(80, 16, reinterpret_cast<const char*>(linkClass), 16);
  PutUint32(data, 96, 0x80);
  PutUint32(data, 136, 1);
  return data;
}

TEST(ControlData, FormDataGivesTheStoredExtent) {
  const TControlExtent extent = ReadControlDataExtent(FormControlData());
  EXPECT_EQ(extent.Width, 18203);
  EXPECT_EQ(extent.Height, 10213);
  EXPECT_EQ(HimetricToPixels(extent.Width, 96), 688);
  EXPECT_EQ(HimetricToPixels(extent.Height, 96), 386);
  EXPECT_EQ(HimetricToPixels(extent.Width, 144), 1032);
}

TEST(ControlData, MalformedDataIsRejected) {
  struct TCase {
    const char* Name;
    std::string Data;
  };
  const std::string good = FormControlData();
  auto changed = [&good](std::size_t offset, std::uint32_t value) {
    std::string data = good;
    PutUint32(data, offset, value);
    return data;
  };
  const std::vector<TCase> rows{
      {"empty", ""},
      {"one byte short", good.substr(0, 155)},
      {"one byte more", good + '\0'},
      {"first part length", changed(0, 77)},
      {"state class", changed(52, 0)},
      {"link header size", changed(76, 0x4D)},
      {"link class", changed(80, 0x00021402)},
      {"terminal block", changed(152, 4)},
      {"negative width", changed(4, 0xFFFFFFF0)},
      {"negative height", changed(8, 0x80000000)},
  };
  for (const TCase& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_THROW(ReadControlDataExtent(row.Data), EOleError);
  }
}

}  // namespace
