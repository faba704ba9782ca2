// The battery through the feed, on generators whose verdicts are known: a constant, and mt19937
// cut to narrow widths, once declared with its true width (widened by the feed, so it must pass)
// and once passed off as 32 random bits (so the tests that see the dead bits must fail).
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "run.h"
#include "verdict.h"

namespace qorv::quality {
namespace {

Generator constant() {
  return {"constant", 32, [](std::int32_t) { return Draw([] { return 0xDEADBEEFU; }); }, ""};
}

// The top `valid` bits of mt19937, declared as `declared` bits wide.
Generator mt19937_top(unsigned valid, unsigned declared) {
  return {"mt19937 top " + std::to_string(valid) + " as " + std::to_string(declared), declared,
          [valid](std::int32_t seed) {
            return Draw([engine = std::mt19937(static_cast<std::uint32_t>(seed)), valid]() mutable {
              return static_cast<std::uint32_t>(engine() >> (32 - valid));
            });
          },
          ""};
}

// Small samples (every expected failure below is overwhelming even so), but not few: over fewer
// than about 30 samples the battery's final p-value of a good generator too often lands next to 1.
const std::vector<BatteryTest> plan = {
    {100, 0, 10000, 100},  // sts_monobit: the share of ones in all bits
    {2, 0, 1000, 100},     // diehard_rank_32x32: dead top bits make the matrices singular
    {200, 6, 2000, 100},   // rgb_bitdist: 6-bit patterns
    {5, 0, 0, 30},         // diehard_opso: reads bits 0 to 19 of each word, whatever the width
};

TEST(Battery, VerdictsOnGeneratorsWithKnownFaults) {
  const std::set<std::string> all = {"sts_monobit", "diehard_rank_32x32", "rgb_bitdist",
                                     "diehard_opso"};
  struct Case {
    Generator generator;
    std::set<std::string> failed;  // exactly these tests must be FAILED, the others not
  };
  const Case cases[] = {
      {constant(), all},
      {mt19937_top(24, 24), {}},
      {mt19937_top(19, 19), {}},
      {mt19937_top(24, 32), {"sts_monobit", "diehard_rank_32x32", "rgb_bitdist"}},
      {mt19937_top(19, 32), all},
  };
  std::vector<Generator> generators;
  for (const Case& c : cases) generators.push_back(c.generator);

  const Report report = run_quality(plan, generators, 4);

  ASSERT_EQ(report.rows.size(), plan.size());
  for (std::size_t g = 0; g < generators.size(); ++g) {
    SCOPED_TRACE(generators[g].name);
    std::set<std::string> failed;
    for (const Row& row : report.rows) {
      const Cell& cell = row.cells[g];
      ASSERT_TRUE(cell.ok) << row.test << " broke";
      if (judge(cell.p) == Verdict::failed) failed.insert(row.test);
    }
    EXPECT_EQ(failed, cases[g].failed);
  }
}

// sts_serial's two statistics per pattern length, told apart by independent bits with a small
// bias: psi^2_m then grows by about the same amount with each m, so its first difference is large
// (FAILED while the pattern count is small enough for the bias to show) and its second near zero
// (never FAILED).
TEST(Battery, TheSerialTestsDifferencesAreLabelledAsTheyBehave) {
  const Generator biased = {
      "biased bits", 32,
      [](std::int32_t seed) {
        return Draw([engine = std::mt19937_64(static_cast<std::uint64_t>(seed)),
                     share = std::bernoulli_distribution(0.505)]() mutable {
          std::uint32_t word = 0;
          for (int bit = 0; bit < 32; ++bit) word = word << 1 | (share(engine) ? 1U : 0U);
          return word;
        });
      },
      ""};
  const Report report = run_quality({{102, 0, 10000, 0}}, {biased}, 1);
  ASSERT_EQ(report.rows.size(), battery_statistic_count(102));
  for (const Row& row : report.rows) {
    SCOPED_TRACE(row.test + " ntuple " + std::to_string(row.ntuple));
    ASSERT_TRUE(row.cells[0].ok);
    const bool first = row.test == "sts_serial:diff1";
    ASSERT_TRUE(first || row.test == "sts_serial:diff2");
    const bool failed = judge(row.cells[0].p) == Verdict::failed;
    if (first && row.ntuple <= 8) {
      EXPECT_TRUE(failed) << row.cells[0].p;
    } else if (!first) {
      EXPECT_FALSE(failed) << row.cells[0].p;
    }
  }
}

}  // namespace
}  // namespace qorv::quality
