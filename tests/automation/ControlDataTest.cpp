/*
 * Checks the fixed 156-byte block that holds a control's size. WriteControlData produces the
 * block, and the tests read its extent back, compare its fields at their offsets and confirm that
 * damaged copies are refused with EOleError. The small helpers here read and write numbers low
 * byte first, independently of the code under test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "EOleError.h"
#include "WebBrowserControlData.h"

namespace {

// Overwrites four bytes in place, low byte first: 18203 is 0x471B and is stored as 1B 47 00 00.
// The string does not grow, so offset + 4 must not exceed its size.
void PutUint32(std::string& data, std::size_t offset, std::uint32_t value) {
  for (std::size_t i = 0; i < 4; ++i) data[offset + i] = static_cast<char>(value >> (8 * i));
}

// The view's stored state as the form keeps it: 688 x 386 pixels at 96 pixels per inch.
std::string FormControlData() {
  const TWebBrowserControlData data = WriteControlData({18203, 10213});
  // Passes the length explicitly, since the block is full of zero bytes that would end a plain C
  // string.
  return {data.data(), data.size()};
}

TEST(ControlData, FormDataGivesTheStoredExtent) {
  const TControlExtent extent = ReadControlDataExtent(FormControlData());
  EXPECT_EQ(extent.Width, 18203);
  EXPECT_EQ(extent.Height, 10213);
  // The extent is in hundredths of a millimetre, 2540 to the inch. 18203 * 96 / 2540 is about
  // 687.99, so the result must be rounded: cutting off the fraction would give 687.
  EXPECT_EQ(HimetricToPixels(extent.Width, 96), 688);
  EXPECT_EQ(HimetricToPixels(extent.Height, 96), 386);
  EXPECT_EQ(HimetricToPixels(extent.Width, 144), 1032);
}

std::uint32_t Uint32At(const std::string& data, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i)
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(data[offset + i])) << (8 * i);
  // The step through unsigned char matters where char is signed: a byte such as 0xE0 would
  // otherwise extend its sign into the higher bytes.
  return value;
}

// The bytes the form stores, at the places the control reads them; every byte not listed is 0.
TEST(ControlData, FormDataHoldsEachFieldAtItsOffset) {
  struct TRow {
    const char* Name;
    std::size_t Offset;
    std::uint32_t Value;
  };
  const TRow rows[] = {
      {"first part length", 0, 76},
      {"width", 4, 18203},
      {"height", 8, 10213},
      {"field at 36", 36, 76},
      {"field at 48", 48, 1},
      {"state class, first 4 bytes", 52, 0x0057D0E0},
      {"state class, bytes 4 to 7", 56, 0x11CF3573},
      {"state class, bytes 8 to 11", 60, 0x000869AE},
      {"state class, last 4 bytes", 64, 0x62122E2B},
      {"field at 68", 68, 8},
      {"link header size", 76, 0x4C},
      {"link class, first 4 bytes", 80, 0x00021401},
      {"link class, byte 8", 88, 0xC0},
      {"link class, last 4 bytes", 92, 0x46000000},
      {"link flags", 96, 0x80},
      {"show command", 136, 1},
  };
  const std::string data = FormControlData();
  // Fatal, because the reads below index the string without a range check.
  ASSERT_EQ(data.size(), 156u);
  // Each listed field is zeroed in this copy after its check. What remains must be all zero, which
  // exposes a stray value at an offset that no row names.
  std::string rest = data;
  for (const TRow& row : rows) {
    SCOPED_TRACE(row.Name);
    EXPECT_EQ(Uint32At(data, row.Offset), row.Value);
    PutUint32(rest, row.Offset, 0);
  }
  EXPECT_EQ(rest, std::string(156, '\0'));
}

TEST(ControlData, MalformedDataIsRejected) {
  struct TCase {
    const char* Name;
    std::string Data;
  };
  const std::string good = FormControlData();
  // Works on a copy with a single field altered, so a refusal can be traced to that field.
  auto changed = [&good](std::size_t offset, std::uint32_t value) {
    std::string data = good;
    PutUint32(data, offset, value);
    return data;
  };
  // The block must have exactly 156 bytes, so 155 and 157 are both refused. Offset 152 addresses
  // the last four bytes. As signed 32-bit numbers, 0xFFFFFFF0 is -16 and 0x80000000 is the lowest
  // value.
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
