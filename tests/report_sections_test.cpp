// The sections the report's test procedures write: a generator's distribution, from injected
// generators, and the moments. The program's main procedure is called TEST, as is the test
// framework's macro: keep the macro's other name.
#define GTEST_DONT_DEFINE_TEST 1
#include <gtest/gtest.h>

#include <string>

#include "run_command.h"
#include "sysprint_capture.h"
#include "test.h"

namespace qorv::driver {
namespace {

// Injected generators: each plays back a fixed pattern whatever the seed.
int calls = 0;
Real tenths(Integer&) { return static_cast<Real>(calls++ % 10) / 10 + 0.05f; }
Real one(Integer&) { return 1.0f; }
Real just_below_one(Integer&) { return 0.99999994f; }
Real negative(Integer&) { return -0.25f; }
Real not_a_number(Integer&) { return std::numeric_limits<Real>::quiet_NaN(); }

std::string section(const std::string& name, const std::string& rows) {
  return "Testing " + name + "\nDistribution of results:\n" + rows + "\n";
}

std::string rows_with(int bin, const char* count, const char* others) {
  std::string rows;
  for (int i = 0; i <= 9; ++i) rows += std::to_string(i) + " " + (i == bin ? count : others) + "\n";
  return rows;
}

class TestRan : public support::SysprintCapture {
 protected:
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

TEST_F(TestRan, ADrawOutsideTheIntervalRaisesSubscriptRange) {
  SYSPRINT.open(stdout_append);
  EXPECT_THROW(TEST_RAN(negative, "NEG"), SubscriptRange);
  EXPECT_THROW(TEST_RAN(not_a_number, "NAN"), SubscriptRange);
}

// The moments' section is the same in every report: the golden report's.
TEST_F(TestRan, TheMomentSectionIsTheGoldenReports) {
  const std::string golden = support::read_file(QORV_GOLDEN_REPORT);
  const auto from = golden.find("Testing MOMENT\n"), to = golden.find("Testing RAN1\n");
  ASSERT_LT(from, to);
  SYSPRINT.open(stdout_append);
  TEST_MOMENT();
  SYSPRINT.close();
  EXPECT_EQ(written(), golden.substr(from, to - from));
}

}  // namespace
}  // namespace qorv::driver
