// The results table: a row per statistic, a column per generator, and a row of counts.
#pragma once

#include <ostream>

#include "run.h"

namespace qorv::quality {

// Each cell is the p-value and its verdict ("0.51234567 PASSED"), or "broke" when the run of that
// test on that generator did not finish; the last row counts PASSED / WEAK / FAILED per column
// (and broken cells, if any).
void print_table(std::ostream& out, const Report& report);

}  // namespace qorv::quality
