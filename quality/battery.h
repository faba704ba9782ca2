// Runs one test of the battery (the dieharder library) on a WordFeed.
#pragma once

#include <string>
#include <vector>

#include "word_feed.h"

namespace qorv::quality {

// A test as the battery numbers it (0 .. 17, 100 .. 102, 200 .. 209), with its ntuple and sample
// counts; 0 means the test's own default for each.
struct BatteryTest {
  int number;
  unsigned ntuple = 0;
  unsigned tsamples = 0;  // the size of one sample (numbers, points, matrices ... as the test says)
  unsigned psamples = 0;  // how many samples, whose p-values are checked for uniformity
};

// One statistic of a run: a test may report several (the runs test, up and down; sts_serial, one
// per pattern length), each with the ntuple the battery reports for it.
struct Statistic {
  unsigned ntuple;
  double p;
};

// The test's short name (such as "diehard_birthdays"); throws std::invalid_argument for a number
// the battery does not have.
std::string battery_test_name(int number);
// How many statistics the test reports.
unsigned battery_statistic_count(int number);
// The name of the test's statistic number index (0 .. count-1) as the table shows it: the test's
// name, and where one test reports two statistics for one ntuple, which one. sts_serial reports,
// for each pattern length m, the first difference of its pattern statistic psi^2 (psi^2_m -
// psi^2_m-1, "sts_serial:diff1") and from m = 3 on also the second ("sts_serial:diff2").
std::string battery_statistic_name(int number, unsigned index);

// Runs the test on feed and returns its statistics. The battery keeps global state: one run at a
// time per process.
std::vector<Statistic> run_battery_test(const BatteryTest& test, WordFeed& feed);

}  // namespace qorv::quality
