// The engines: each against its procedure, and what an engine promises as an object of its own.
// Their state text is engine_text_test.cpp's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <numeric>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <qorv/engines.h>
#include <qorv/library.h>

#include "answer_table.h"
#include "engine_helpers.h"
#include "probe.h"

namespace qorv {
namespace {

template <class Engine>
class EngineTest : public ::testing::Test {};
TYPED_TEST_SUITE(EngineTest, Engines, EngineNames);

// ---- The engine against its procedure.

const std::string engine_answers = QORV_DATA_DIR "/engine_answers.txt";

// The deviate an engine seeded with seed hands out on its 10000th call, each call checked against
// the procedure, which keeps one state per process: a negative seed re-initialises it in this one.
template <class Engine>
Real ten_thousandth(Integer seed) {
  Engine engine(seed);
  Integer variable = seed;
  Real last = 0;
  for (int call = 1; call <= 10000; ++call) {
    last = engine();
    EXPECT_EQ(bits(last), bits(procedure<Engine>(variable))) << "call " << call;
  }
  return last;
}

std::string nine_digits(Real x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(x));
  return text;
}

TYPED_TEST(EngineTest, GivesItsProceduresValuesOverALongRunUpToTheKnownAnswer) {
  const std::string name = engine_name<TypeParam>();
  // A row's question is the engine's name and its seed.
  const auto seed_of = [&](const support::AnswerRow& row) -> std::optional<Integer> {
    std::istringstream question(row.question);
    std::string engine;
    Integer seed = 0;
    if (!(question >> engine >> seed) || engine != name) return std::nullopt;
    return seed;
  };
  if (support::regenerating_answers()) {
    support::rewrite_answers(engine_answers, [&](const support::AnswerRow& row) {
      const auto seed = seed_of(row);
      return seed ? nine_digits(ten_thousandth<TypeParam>(*seed)) : row.answer;
    });
    GTEST_SKIP() << "regenerated " << name << "'s rows";
  }
  int rows = 0;
  for (const auto& row : support::read_answers(engine_answers)) {
    const auto seed = seed_of(row);
    if (!seed) continue;
    SCOPED_TRACE(row.question);
    ASSERT_LT(*seed, 0);
    ++rows;
    EXPECT_EQ(nine_digits(ten_thousandth<TypeParam>(*seed)), row.answer);
  }
  EXPECT_GT(rows, 0) << "no known answers for " << name;
}

// Construction from a seed that is not negative can only be compared with a fresh process.
TYPED_TEST(EngineTest, StartsAsItsProcedureInAFreshProcess) {
  constexpr int calls = 8;
  for (const Integer seed : {0, 5, 123456789, std::numeric_limits<Integer>::max()}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::string calls_made = procedure_name<TypeParam>() + ' ' + std::to_string(seed);
    for (int i = 1; i < calls; ++i) calls_made += " =";
    // The probe prints each result and the seed after it.
    const std::string probed = support::probe(calls_made);
    std::istringstream printed(probed);
    TypeParam engine(seed);
    for (int call = 1; call <= calls; ++call) {
      std::string deviate, seed_after;
      ASSERT_TRUE(printed >> deviate >> seed_after) << probed;
      EXPECT_EQ(nine_digits(engine()), deviate) << "call " << call;
    }
  }
}

// ---- The engine as an object.

TYPED_TEST(EngineTest, GoesItsOwnWayBesideOtherEnginesCopiesAndTheProcedure) {
  TypeParam alone(-7);
  const auto expected = draws(alone, 500);

  TypeParam engine(-7), other(-8);
  Integer variable = -7;
  for (int i = 0; i < 500; ++i) {
    ASSERT_EQ(bits(engine()), expected[static_cast<std::size_t>(i)]) << "draw " << i;
    other();
    TypeParam copy = engine;
    copy();
    procedure<TypeParam>(variable);
  }
}

TYPED_TEST(EngineTest, SeedRestartsItAsConstructionDoes) {
  TypeParam engine(-3);
  engine();
  EXPECT_NE(engine, TypeParam(-3));
  EXPECT_NE(TypeParam(-3), TypeParam(-4));
  engine.discard(1000);
  engine.seed(-3);
  EXPECT_EQ(engine, TypeParam(-3));
  engine.seed();
  EXPECT_EQ(engine, TypeParam());
  EXPECT_EQ(engine, TypeParam(TypeParam::default_seed));
}

TYPED_TEST(EngineTest, SeedsAtCompileTimeAsAtRunTime) {
  constexpr TypeParam at_compile_time(-7);
  volatile Integer seed = -7;
  EXPECT_EQ(at_compile_time, TypeParam(seed));
}

TYPED_TEST(EngineTest, DiscardEqualsThatManyDraws) {
  for (const unsigned long long n : {0ull, 1ull, 54ull, 55ull, 97ull, 1000ull}) {
    SCOPED_TRACE("discard " + std::to_string(n));
    TypeParam discarded(-7), drawn(-7);
    discarded.discard(n);
    for (unsigned long long i = 0; i < n; ++i) drawn();
    EXPECT_EQ(discarded, drawn);
    EXPECT_EQ(bits(discarded()), bits(drawn()));
  }
}

// From states off a table boundary, so that a discard meets one part way.
TYPED_TEST(EngineTest, DiscardFromMidTableEqualsThatManyDraws) {
  for (const unsigned long long before : {1ull, 30ull, 54ull}) {
    for (const unsigned long long n : {1ull, 55ull, 56ull, 110ull, 1000ull}) {
      SCOPED_TRACE(std::to_string(before) + " draws, then discard " + std::to_string(n));
      TypeParam discarded(-7), drawn(-7);
      for (unsigned long long i = 0; i < before; ++i) discarded(), drawn();
      discarded.discard(n);
      for (unsigned long long i = 0; i < n; ++i) drawn();
      EXPECT_EQ(discarded, drawn);
    }
  }
}

// Pieces of every length that meets a table boundary differently, then random ones, from states
// right after seeding, mid-table, at a boundary and restored from a line: each piece holds the
// values of as many draws, nothing outside it is written, and the two engines stay equal.
TYPED_TEST(EngineTest, GenerateGivesTheValuesAndTheStateOfAsManyDraws) {
  const std::size_t lengths[] = {0, 1, 54, 55, 56, 97, 110, 111, 1000, 20000, 1, 0, 54};
  TypeParam restored;
  std::istringstream saved(saved_line(TypeParam(-5)));
  ASSERT_TRUE(saved >> restored);
  const auto after = [](unsigned long long n) {
    TypeParam engine(-7);
    engine.discard(n);
    return engine;
  };
  const Start<TypeParam> starts[] = {{"seeded", TypeParam(-7)},      {"one draw on", after(1)},
                                     {"mid-table", after(30)},       {"at a boundary", after(55)},
                                     {"past a boundary", after(56)}, {"restored", restored}};
  std::mt19937 choose(11);
  constexpr Real untouched = -1;
  for (const auto& [what, start] : starts) {
    SCOPED_TRACE(what);
    TypeParam engine = start, drawn = start;
    for (std::size_t piece = 0; piece < std::size(lengths) + 20; ++piece) {
      const std::size_t n = piece < std::size(lengths) ? lengths[piece] : choose() % 300;
      SCOPED_TRACE("piece " + std::to_string(piece) + " of " + std::to_string(n));
      std::vector<Real> out(n + 2, untouched);
      if (piece % 2 == 0) {
        engine.generate(out.begin() + 1, out.end() - 1);
      } else {
        engine.generate(out.data() + 1, out.data() + 1 + n);
      }
      ASSERT_EQ(bits(out.front()), bits(untouched));
      ASSERT_EQ(bits(out.back()), bits(untouched));
      for (std::size_t i = 1; i <= n; ++i) ASSERT_EQ(bits(out[i]), bits(drawn())) << "value " << i;
      ASSERT_EQ(engine, drawn);
    }
  }
}

// ---- The integer output of Ran2 and Ran3, for the standard library.

static_assert(std::uniform_random_bit_generator<IntegerOutput<Ran2>>);
static_assert(std::uniform_random_bit_generator<IntegerOutput<Ran3>>);

template <class Engine>
class IntegerOutputTest : public ::testing::Test {};
TYPED_TEST_SUITE(IntegerOutputTest, EnginesWithIntegers, EngineNames);

// One integer is one draw: the engine stays in step with one that hands out its deviates, each the
// binary32 value nearest k times the binary32 scale 1 / (max + 1), the product formed exactly (at
// most 30 + 24 bits): an integer that does not make its deviate shows. The integers themselves are
// pinned by sequence_answers_test.cpp.
TYPED_TEST(IntegerOutputTest, HandsOutTheIntegerBehindEachDeviate) {
  static_assert(std::numeric_limits<long double>::digits >= 54);
  TypeParam engine(-7), deviates(-7);
  IntegerOutput integers(engine);
  const auto scale = static_cast<Real>(1.0 / (integers.max() + 1.0));
  std::uint32_t highest = 0;
  for (int i = 0; i < 100000; ++i) {
    const std::uint32_t k = integers();
    ASSERT_LE(k, integers.max());
    highest = std::max(highest, k);
    const auto nearest = static_cast<Real>(static_cast<long double>(k) * scale);
    ASSERT_EQ(bits(deviates()), bits(nearest)) << "draw " << i << ", integer " << k;
  }
  EXPECT_EQ(engine, deviates);
  EXPECT_GT(highest, 0.999 * integers.max());
}

TYPED_TEST(IntegerOutputTest, ShufflesWithTheStandardAlgorithm) {
  std::vector<int> cards(52);
  std::iota(cards.begin(), cards.end(), 0);
  TypeParam engine(-7), again(-7);
  auto shuffled = cards, same = cards;
  std::shuffle(shuffled.begin(), shuffled.end(), IntegerOutput(engine));
  std::shuffle(same.begin(), same.end(), IntegerOutput(again));
  EXPECT_EQ(shuffled, same);
  EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), cards.begin()));
  EXPECT_NE(shuffled, cards);
}

// ---- What one engine has of its own.

TEST(Ran2Deviate, IsTheBinary32ProductForEveryInteger) {
  namespace ran2 = detail::ran2;
  for (Integer y = 0; y < ran2::modulus; ++y) {
    ASSERT_EQ(bits(ran2::deviate(y)), bits(static_cast<Real>(y) * ran2::scale)) << "y = " << y;
  }
}

TEST(Ran3Engine, SeedMinus2147483648RaisesFixedOverflowAndLeavesTheEngineAsItWas) {
  const Integer lowest = std::numeric_limits<Integer>::min();
  EXPECT_THROW(Ran3{lowest}, FixedOverflow);
  Ran3 engine(5);
  engine();
  const Ran3 before = engine;
  EXPECT_THROW(engine.seed(lowest), FixedOverflow);
  EXPECT_EQ(engine, before);
}

TEST(Ran3Engine, SeedsOfEitherSignGiveOneSequence) {
  for (const Integer seed : {1, 123456789, std::numeric_limits<Integer>::max()}) {
    EXPECT_EQ(Ran3(seed), Ran3(-seed)) << seed;
  }
}

}  // namespace
}  // namespace qorv
