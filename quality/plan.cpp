#include "plan.h"

namespace qorv::quality {
namespace {

void add_ntuples(std::vector<BatteryTest>& plan, int number, unsigned first, unsigned last) {
  for (unsigned n = first; n <= last; ++n) plan.push_back({number, n});
}

}  // namespace

std::vector<BatteryTest> full_plan() {
  std::vector<BatteryTest> plan;
  for (int number = 0; number <= 17; ++number) plan.push_back({number});
  for (int number = 100; number <= 102; ++number) plan.push_back({number});
  add_ntuples(plan, 200, 1, 12);  // rgb_bitdist
  add_ntuples(plan, 201, 2, 5);   // rgb_minimum_distance
  add_ntuples(plan, 202, 2, 5);   // rgb_permutations
  add_ntuples(plan, 203, 0, 32);  // rgb_lagged_sum
  for (int number = 204; number <= 209; ++number) plan.push_back({number});
  return plan;
}

// A test of each kind (spacings, permutations, bit streams, bit patterns, serial patterns,
// geometry, lagged sums, the uniformity of the reals), each a second or less per generator.
// Where a test's statistic allows, the samples are made smaller (tsamples) rather than fewer
// (psamples): the battery's final p-value is badly biased towards 1 for a good generator when it is
// taken over few samples (over 10, one run in six comes out above 0.99), and stays close to its
// design only from about 50 to 100 samples on. The tests whose statistic is tabulated for one
// sample size (birthdays, bitstream) keep it.
std::vector<BatteryTest> quick_plan() {
  return {
      {0},                   // diehard_birthdays
      {1, 0, 100000, 0},     // diehard_operm5
      {4, 0, 0, 50},         // diehard_bitstream
      {100},                 // sts_monobit
      {102, 0, 10000, 0},    // sts_serial
      {200, 6, 10000, 0},    // rgb_bitdist
      {201, 2, 5000, 100},   // rgb_minimum_distance
      {202, 3, 20000, 0},    // rgb_permutations
      {203, 0, 100000, 0},   // rgb_lagged_sum
      {204, 0, 0, 200},      // rgb_kstest_test
      {209, 0, 5000000, 0},  // dab_monobit2
  };
}

double expected_seconds(const BatteryTest& test) {
  switch (test.number) {
    case 17:  // marsaglia_tsang_gcd
      return 150.0;
    case 7:  // diehard_dna
      return 50.0;
    case 200:  // rgb_bitdist: doubles with each ntuple past 6
      return test.ntuple <= 6 ? 5.0 : 5.0 * static_cast<double>(1U << ((test.ntuple - 6) / 2 + 1));
    case 201:  // rgb_minimum_distance
      return 8.0 * static_cast<double>(test.ntuple);
    case 203:  // rgb_lagged_sum: one draw kept for every lag + 1 drawn
      return 2.6 * (test.ntuple + 1.0);
    default:
      return 5.0;
  }
}

}  // namespace qorv::quality
