// Which tests of the battery each mode runs, with what sample counts.
#pragma once

#include <vector>

#include "battery.h"

namespace qorv::quality {

// The battery's own complete run: every test at its default sample counts, the tests with an
// ntuple at each ntuple the battery's "all tests" run uses.
std::vector<BatteryTest> full_plan();

// A subset with smaller samples for a run of well under a minute on two cores.
std::vector<BatteryTest> quick_plan();

// Roughly how long the test takes on one generator at the battery's default sample counts (as
// measured on a 2020s desktop core; only the order matters), so that the longest start first.
double expected_seconds(const BatteryTest& test);

}  // namespace qorv::quality
