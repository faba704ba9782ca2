// The program's main procedure is called TEST, as is the test framework's macro: keep the macro's
// other name.
#define GTEST_DONT_DEFINE_TEST 1
#include <gtest/gtest.h>

#include <string>

#include "test.h"
#include "sysprint_capture.h"

namespace qorv::driver {
namespace {

// The nine digits are hour, minute, second and milliseconds, and the seed takes those groups in
// reverse: 14 03 27 456 becomes 456 27 03 14. Leading zeros vanish in the number, so 000000001
// gives 001000000, which is 1000000.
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

// Injected generators: each plays back a fixed pattern whatever the seed.
int calls = 0;
// Successive calls give 0.05, 0.15 up to 0.95, the middle of each tenth, so rounding cannot push a
// draw into a neighbouring bin.
Real tenths(Integer&) { return static_cast<Real>(calls++ % 10) / 10 + 0.05f; }
Real one(Integer&) { return 1.0f; }
Real just_below_one(Integer&) { return 0.99999994f; }
Real negative(Integer&) { return -0.25f; }
Real not_a_number(Integer&) { return std::numeric_limits<Real>::quiet_NaN(); }

std::string section(const std::string& name, const std::string& rows) {
  return "Testing " + name + "\nDistribution of results:\n" + rows + "\n";
}

// A bin outside 0 to 9, such as -1, matches no row, so every row shows others. Both strings carry
// their own padding.
std::string rows_with(int bin, const char* count, const char* others) {
  std::string rows;
  for (int i = 0; i <= 9; ++i) rows += std::to_string(i) + " " + (i == bin ? count : others) + "\n";
  return rows;
}

class TestRan : public support::SysprintCapture {
 protected:
  // Output accumulates across calls, so only the text past seen_ is returned, which lets one test
  // call this repeatedly.
  std::string run(GeneratorEntry generator, const char* name) {
    SYSPRINT.open(stdout_append);
    TEST_RAN(generator, name);
    SYSPRINT.close();
    const std::string all = written();
    const std::string section = all.substr(seen_);
    seen_ = all.size();
    return section;
  }

 private:
  std::size_t seen_ = 0;
};

TEST_F(TestRan, CountsEachTenthOfTheInterval) {
  calls = 0;
  EXPECT_EQ(run(tenths, "EVEN"), section("EVEN", rows_with(-1, "", "    100")));
}

TEST_F(TestRan, CountsExactlyOneInTheTopBin) {
  EXPECT_EQ(run(one, "ONE"), section("ONE", rows_with(9, "  1,000", "      0")));
  EXPECT_EQ(run(just_below_one, "ALMOST1"), section("ALMOST1", rows_with(9, "  1,000", "      0")));
}

// NaN makes every ordered comparison false, so a check that only looks for values too low or too
// high would miss it.
TEST_F(TestRan, ADrawOutsideTheIntervalRaisesSubscriptRange) {
  SYSPRINT.open(stdout_append);
  EXPECT_THROW(TEST_RAN(negative, "NEG"), SubscriptRange);
  EXPECT_THROW(TEST_RAN(not_a_number, "NAN"), SubscriptRange);
}

// The digits pin single-precision results: 0.62 prints as 6.2000000476837158E-01, so even a change
// in rounding can fail this test.
TEST_F(TestRan, TheMomentSectionIsFixed) {
  SYSPRINT.open(stdout_append);
  TEST_MOMENT();
  SYSPRINT.close();
  EXPECT_EQ(written(),
            "Testing MOMENT\n"
            "N:                                   5\n"
            "Mean:           6.2000000476837158E-01\n"
            "Avg Dev:        2.8959999084472656E+00\n"
            "Std Dev:        4.0598025321960449E+00\n"
            "Variance:       1.6481998443603516E+01\n"
            "Skewness:      -6.5789479017257690E-01\n"
            "Kurtosis:      -1.4140597581863403E+00\n"
            "\n");
}

}  // namespace
}  // namespace qorv::driver
