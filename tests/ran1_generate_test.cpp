// Ran1's generate by the code of every vector unit: the same values and the same engine
// afterwards as that many single draws, for every length around the lanes' and blocks' edges,
// from every kind of state, and where the double-precision fraction rounds the wrong way.
#include <gtest/gtest.h>

#include <cstddef>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <qorv/detail/ran1.h>
#include <qorv/engines.h>

#include "engine_fields.h"
#include "engine_helpers.h"
#include "every_vector_unit.h"
#include "ran1_bulk.h"
#include "ran1_word_lanes.h"

namespace qorv {
namespace {

using Bulk = detail::Ran1Bulk;

class Ran1Generate : public EveryVectorUnit {
 protected:
  // The unit's values and engine against single draws.
  static void expect_as_draws(const Ran1& start, std::size_t n) {
    SCOPED_TRACE(std::to_string(n) + " values");
    Ran1 bulk = start, single = start;
    std::vector<Real> values(n), expected(n);
    Bulk::generate(bulk, unit(), values.data(), n);
    for (auto& value : expected) value = single();
    EXPECT_EQ(values, expected);
    EXPECT_EQ(bulk, single);
  }
};
QORV_FOR_EVERY_VECTOR_UNIT(Ran1Generate);

TEST_P(Ran1Generate, GivesTheSingleDraws) {
  std::stringstream saved;
  saved << after_draws(Ran1(-99), 777);
  const Start<Ran1> starts[] = {
      {"seeded", Ran1(-7)},
      {"seeded at the wrapping seed", Ran1(std::numeric_limits<Integer>::min())},
      {"one draw in", after_draws(Ran1(1), 1)},
      {"a lane's width in", after_draws(Ran1(123), 16)},
      {"well in", after_draws(Ran1(-4242), 100003)},
      {"restored", from_text<Ran1>(saved.str())},
  };
  // Around a row of lanes (16 or 32), the engine's bulk minimum (64), a full run of every lane
  // (1024 or 2048) and runs cut short, and many of each.
  const std::size_t lengths[] = {0,    1,    15,   16,   17,   31,   32,   33,    63,   64,
                                 65,   79,   80,   255,  256,  257,  271,  1023,  1024, 1025,
                                 1103, 2047, 2048, 2049, 3071, 4096, 4111, 100000};
  for (const auto& [what, engine] : starts) {
    SCOPED_TRACE(what);
    for (const std::size_t n : lengths) expect_as_draws(engine, n);
  }
}

// The public generate, by the unit running, continues as the draws wherever it is called.
TEST(Ran1GeneratePublic, InPiecesContinuesTheStream) {
  Ran1 bulk(-31), single(-31);
  std::vector<Real> values(5000), expected(5000);
  const std::ptrdiff_t cuts[] = {0, 3, 64, 100, 1000, 1017, 4999, 5000};
  for (std::size_t i = 1; i < std::size(cuts); ++i)
    bulk.generate(values.begin() + cuts[i - 1], values.begin() + cuts[i]);
  for (auto& value : expected) value = single();
  EXPECT_EQ(values, expected);
  EXPECT_EQ(bulk, single);
}

// Pairs (g1, g2) whose fraction, computed in double and rounded to binary32, is one unit off the
// exact value: the lanes must notice the midpoint and take the exact path. A state is made whose
// draw `at` makes that pair: inside a lane's run, at the last draw of a run of 1024, and in a
// later run.
TEST_P(Ran1Generate, TakesTheExactPathWhereDoubleRoundingFails) {
  struct Pair {
    Integer g1, g2;
    std::size_t at;
  };
  const Pair pairs[] = {{251063, 889, 300}, {34391, 9544, 1023}, {251063, 889, 3077}};
  namespace ran1 = detail::ran1;
  for (const auto& [g1, g2, at] : pairs) {
    SCOPED_TRACE(std::to_string(g1) + ", " + std::to_string(g2));
    // The fixture's premise: the lanes' double, rounded directly, is not the value.
    namespace words = detail::ran1_words;
    const double d = words::fraction_double<words::ScalarUnit<false>>(
        static_cast<double>(g1), static_cast<double>(g2), words::constants);
    ASSERT_NE(static_cast<Real>(d), ran1::fraction(g1, g2));
    // The generators `at` steps back: each has full period, so a period less `at` steps forward.
    Integer b1 = g1, b2 = g2;
    for (Integer k = 0; k < ran1::generator1.modulus - static_cast<Integer>(at); ++k)
      b1 = ran1::generator1.step(b1);
    for (Integer k = 0; k < ran1::generator2.modulus - static_cast<Integer>(at); ++k)
      b2 = ran1::generator2.step(b2);
    // A state with those generators: the slot g3 picks holds their fraction, the others a seeded
    // engine's values. Through its text, so that the state is one the text's checks accept.
    detail::Ran1Fields fields = detail::fields_of(Ran1(-5));
    fields.g1 = b1;
    fields.g2 = b2;
    fields.slots[static_cast<std::size_t>(ran1::generator3.slot(fields.g3))] =
        ran1::fraction(b1, b2);
    Ran1 made;
    detail::EngineFields::restore(made, fields);
    const Ran1 start = from_text<Ran1>(saved_line(made));
    expect_as_draws(start, 4000);
  }
}

}  // namespace
}  // namespace qorv
