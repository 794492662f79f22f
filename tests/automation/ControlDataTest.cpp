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

// The view's stored state as the form keeps it: 688 x 386 pixels at 96 pixels per inch.
std::string FormControlData() {
  const TWebBrowserControlData data = WriteControlData({18203, 10213});
  return {data.data(), data.size()};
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
