// The table's cells and its counts row, including a run that broke.
#include "table.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qorv::quality {
namespace {

TEST(Table, CellsShowPAndVerdictAndTheLastRowCountsThem) {
  Report report;
  report.generators = {"good", "mixed"};
  // The p-values reach both tails: 0.0000001 and 0.9999999 both fail, 0.004 and 0.997 are weak.
  // The two rows with equal labels must stay separate.
  report.rows = {
      {"first_test", 0, {{true, 0.5}, {true, 0.0000001}}},
      {"first_test", 0, {{true, 0.25}, {true, 0.997}}},
      {"a_much_longer_test_name", 12, {{true, 0.75}, {false, 0.0}}},
      {"last", 3, {{true, 0.9999999}, {true, 0.004}}},
  };
  std::ostringstream out;
  print_table(out, report);
  // The 23-character name sets the first column's width. A 17-character cell is padded to 18 and
  // followed by two blanks, hence three before the next column, while line ends carry none.
  const std::string expected =
      "test                    ntuple  good                mixed\n"
      "first_test                   0  0.50000000 PASSED   0.00000010 FAILED\n"
      "first_test                   0  0.25000000 PASSED   0.99700000 WEAK\n"
      "a_much_longer_test_name     12  0.75000000 PASSED   broke\n"
      "last                         3  0.99999990 FAILED   0.00400000 WEAK\n"
      "passed/weak/failed              3/0/1               0/2/1 +1 broke\n";
  EXPECT_EQ(out.str(), expected);
}

}  // namespace
}  // namespace qorv::quality
