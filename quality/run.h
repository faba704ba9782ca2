// A quality run: every test of a plan on every generator, each in a process of its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "battery.h"
#include "generators.h"

namespace qorv::quality {

struct Cell {
  bool ok = false;  // false: the run of this test on this generator broke (no p-value)
  double p = 0.0;
};

// One statistic of one test, across the generators.
struct Row {
  std::string test;
  unsigned ntuple;
  std::vector<Cell> cells;  // one per generator
};

struct Report {
  std::vector<std::string> generators;
  std::vector<Row> rows;
  double seconds = 0.0;  // wall-clock time of the whole run
  unsigned parallel = 1;
};

// Called with one line of progress at a time (no newline); may be empty for a quiet run.
using Progress = std::function<void(const std::string&)>;

// Each generator is started from run_seed for each test. At most parallel processes run at once,
// the longest tests (by expected_seconds) first, so that none is left running alone at the end.
Report run_quality(const std::vector<BatteryTest>& plan, const std::vector<Generator>& generators,
                   unsigned parallel, const Progress& progress = {});

}  // namespace qorv::quality
