#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <qorv/detail/ran2.h>
#include <qorv/library.h>

#include "answer_table.h"
#include "engine_list.h"
#include "probe.h"

namespace qorv {
namespace {

// ---- Known answers, each from a process of its own: the generators' state lives per process.

const std::string fresh_process_table = QORV_DATA_DIR "/fresh_process_answers.txt";
constexpr std::string_view same_as = "same as ";

class FreshProcess : public ::testing::TestWithParam<support::AnswerRow> {};

TEST_P(FreshProcess, GivesTheKnownAnswer) {
  if (support::regenerating_answers()) GTEST_SKIP() << "regenerating the table";
  const auto& [calls, expected] = GetParam();
  if (expected.starts_with(same_as)) {
    EXPECT_EQ(support::probe(calls), support::probe(expected.substr(same_as.size())));
  } else {
    EXPECT_EQ(support::probe(calls), expected);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, FreshProcess,
                         ::testing::ValuesIn(support::read_answers(fresh_process_table)),
                         [](const auto& row) { return "row" + std::to_string(row.index); });

// "same as" rows state a relation, not values: they stay as written.
TEST(FreshProcessTable, IsReadOrRegenerated) {
  EXPECT_FALSE(support::read_answers(fresh_process_table).empty());
  if (!support::regenerating_answers()) return;
  support::rewrite_answers(fresh_process_table, [](const support::AnswerRow& row) {
    return row.answer.starts_with(same_as) ? row.answer : support::probe(row.question);
  });
}

// ---- Behaviour within one process, the same for all three generators.

struct Named {
  std::string name;
  GeneratorEntry generator;
};
void PrintTo(const Named& named, std::ostream* out) { *out << named.name; }

const std::vector<Named> generators = [] {
  std::vector<Named> all;
  for_each_engine([&]<class Engine>() {
    all.push_back({procedure_name<Engine>(), EngineTraits<Engine>::procedure});
  });
  return all;
}();

class EveryGenerator : public ::testing::TestWithParam<Named> {};

INSTANTIATE_TEST_SUITE_P(All, EveryGenerator, ::testing::ValuesIn(generators),
                         [](const auto& named) { return named.param.name; });

TEST_P(EveryGenerator, ANegativeSeedRestartsTheSequence) {
  const GeneratorEntry generator = GetParam().generator;
  std::vector<Real> first, again;
  Integer seed = -12345;
  for (int i = 0; i < 300; ++i) first.push_back(generator(seed));
  seed = -12345;
  for (int i = 0; i < 300; ++i) again.push_back(generator(seed));
  EXPECT_EQ(first, again);
}

TEST_P(EveryGenerator, StaysInTheUnitIntervalAndCoversIt) {
  const GeneratorEntry generator = GetParam().generator;
  Integer seed = -1;
  Real low = 1, high = 0;
  for (int i = 0; i < 100000; ++i) {
    const Real x = generator(seed);
    ASSERT_GE(x, 0.0f);
    ASSERT_LE(x, 1.0f);
    low = std::min(low, x);
    high = std::max(high, x);
  }
  EXPECT_LT(low, 1e-4f);
  EXPECT_GT(high, 1 - 1e-4f);
}

TEST(Ran1AndRan3, APositiveSeedAfterInitialisationContinuesTheSequence) {
  for (const GeneratorEntry generator : {RAN1, RAN3}) {
    Integer seed = -99;
    const Real first = generator(seed);
    EXPECT_EQ(seed, 1);
    const Real second = generator(seed);
    seed = -99;
    EXPECT_EQ(generator(seed), first);
    seed = 424242;  // not read: the sequence goes on from the hidden state
    EXPECT_EQ(generator(seed), second);
    EXPECT_EQ(seed, 424242);
  }
}

TEST(Ran2, KeepsItsCongruentialStateInTheSeed) {
  const detail::Congruential& g = detail::ran2::generator;
  Integer seed = -99;
  RAN2(seed);
  // Any non-negative seed moves the congruential sequence, the largest through wrapping
  // arithmetic, and each call leaves the seed in 0 .. modulus-1.
  for (const Integer moved :
       {0, g.modulus - 1, g.modulus, 123456789, std::numeric_limits<Integer>::max()}) {
    seed = moved;
    RAN2(seed);
    EXPECT_GE(seed, 0);
    EXPECT_LT(seed, g.modulus);
  }
  // The value handed out comes from the shuffle table and the last value, which the seed does not
  // touch; the seed only decides what refills the slot.
  seed = -5;
  RAN2(seed);
  const Real second = RAN2(seed);
  seed = -5;
  RAN2(seed);
  seed = 777;
  EXPECT_EQ(RAN2(seed), second);
  EXPECT_EQ(seed, (g.multiplier * 777 + g.increment) % g.modulus);
}

}  // namespace
}  // namespace qorv
