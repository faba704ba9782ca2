// The seed the report's test procedure takes from the time of day. The program's main procedure
// is called TEST, as is the test framework's macro: keep the macro's other name.
#define GTEST_DONT_DEFINE_TEST 1
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "test.h"

namespace qorv::driver {
namespace {

GTEST_TEST(SeedFromTimeOfDay, PutsTheFastestDigitsFirst) {
  const std::pair<const char*, Integer> cases[] = {
      {"140327456", 456270314}, {"123456789", 789563412}, {"000000000", 0},  // midnight
      {"235959999", 999595923}, {"000000001", 1000000},
  };
  for (const auto& [time, seed] : cases) EXPECT_EQ(seed_from_time_of_day(time), seed) << time;
  for (const char* bad : {"", "12345678", "1234567890", "12345678x"}) {
    EXPECT_THROW(seed_from_time_of_day(bad), std::invalid_argument) << bad;
  }
}

}  // namespace
}  // namespace qorv::driver
