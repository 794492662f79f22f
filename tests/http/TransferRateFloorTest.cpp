// The rate floor on a clock of its own: each row receives bytes at given moments and is checked
// at given moments; the first check that finds a period short fails it.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "IdExceptions.h"
#include "TransferRateFloor.h"

namespace {

using namespace std::chrono_literals;
using TClock = TTransferRateFloor::TClock;

struct TStep {
  std::chrono::milliseconds at;  // from the start
  std::uint64_t bytes;           // received then, before the check
};

struct TFloorRow {
  const char* Name;
  std::uint64_t MinBytes;
  std::chrono::milliseconds Period;
  std::vector<TStep> Steps;
  std::optional<std::chrono::milliseconds> FailsAt;  // the check that throws; none: never
};

void PrintTo(const TFloorRow& row, std::ostream* out) { *out << row.Name; }

const std::vector<TFloorRow> kRows = {
    {"ShortPeriodFailsAtItsEnd", 1024, 1000ms, {{500ms, 1023}, {999ms, 0}, {1000ms, 0}}, 1000ms},
    {"FullPeriodStartsTheNext", 1024, 1000ms, {{500ms, 1024}, {1000ms, 0}, {1999ms, 0}}, {}},
    {"EachPeriodMustReachTheFloor",
     1024,
     1000ms,
     {{900ms, 5000}, {1000ms, 0}, {1500ms, 100}, {2000ms, 0}},
     2000ms},
    // A late check ends the period and starts the next one from the check.
    {"LateCheckStartsTheNextPeriodThen",
     1024,
     1000ms,
     {{900ms, 1024}, {1700ms, 0}, {2600ms, 1024}, {2700ms, 0}},
     {}},
    // 40 bytes a second, just above the shipped floor of 1,024 bytes in 30 s, never fails.
    {"FortyBytesASecondPassesTheShippedFloor",
     1024,
     30000ms,
     {{10000ms, 400},
      {20000ms, 400},
      {30000ms, 400},
      {40000ms, 400},
      {50000ms, 400},
      {60000ms, 400},
      {70000ms, 400},
      {80000ms, 400},
      {90000ms, 400}},
     {}},
    {"ThirtyBytesASecondFailsTheShippedFloor",
     1024,
     30000ms,
     {{10000ms, 300}, {20000ms, 300}, {30000ms, 300}},
     30000ms},
    {"NoBytesSetsNoFloor", 0, 1000ms, {{5000ms, 0}}, {}},
    {"NoPeriodSetsNoFloor", 1024, 0ms, {{5000ms, 0}}, {}},
};

class TransferRateFloor : public testing::TestWithParam<TFloorRow> {};

TEST_P(TransferRateFloor, FailsAtTheFirstShortPeriod) {
  const TFloorRow& row = GetParam();
  const TClock::time_point start{};
  TTransferRateFloor floor(row.MinBytes, row.Period, start);
  std::optional<std::chrono::milliseconds> failedAt;
  for (const TStep& step : row.Steps) {
    floor.Count(step.bytes);
    try {
      floor.Check(start + step.at);
    } catch (const EIdReadTimeout& timeout) {
      EXPECT_EQ(timeout.Message(), "Read Timeout");
      failedAt = step.at;
      break;
    }
  }
  EXPECT_EQ(failedAt, row.FailsAt);
}

INSTANTIATE_TEST_SUITE_P(Rows, TransferRateFloor, testing::ValuesIn(kRows),
                         [](const auto& row) { return std::string(row.param.Name); });

// A read waits no longer than the period has left, rounded up so it never asks for no wait.
TEST(TransferRateFloorLeft, IsWhatThePeriodHasLeft) {
  const TClock::time_point start{};
  TTransferRateFloor floor(1024, 1000ms, start);
  EXPECT_EQ(floor.Left(start), 1000ms);
  EXPECT_EQ(floor.Left(start + 400ms), 600ms);
  EXPECT_EQ(floor.Left(start + 999999us), 1ms);
  EXPECT_EQ(TTransferRateFloor(0, 1000ms, start).Left(start), 0ms);
}

}  // namespace
