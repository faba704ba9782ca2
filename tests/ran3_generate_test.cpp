// Ran3's generate by the code of every vector unit, and its generate_integers: the same values and
// the same engine afterwards as that many single draws, for lengths around whole table passes,
// from every position in the table.
#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include <qorv/engines.h>

#include "engine_helpers.h"

#include "every_vector_unit.h"
#include "ran3_bulk.h"

namespace qorv {
namespace {

std::vector<Start<Ran3>> starts() {
  std::stringstream saved;
  saved << after_draws(Ran3(-99), 1234);
  Ran3 restored;
  saved >> restored;
  EXPECT_TRUE(saved);
  return {
      {"seeded", Ran3(-7)},
      {"seeded with a large seed", Ran3(2147483647)},
      {"one draw in", after_draws(Ran3(5), 1)},
      {"one draw short of a table boundary", after_draws(Ran3(5), 54)},
      {"at a table boundary, drawn", after_draws(Ran3(5), 55)},
      {"just past it", after_draws(Ran3(5), 56)},
      {"restored mid-table", restored},
  };
}

constexpr std::size_t lengths[] = {0,   1,   54,  55,  56,   109,  110,   111,
                                   164, 165, 166, 999, 5503, 5555, 100000};

class Ran3Generate : public EveryVectorUnit {};
QORV_FOR_EVERY_VECTOR_UNIT(Ran3Generate);

TEST_P(Ran3Generate, GivesTheSingleDraws) {
  for (const auto& [what, engine] : starts()) {
    for (const std::size_t n : lengths) {
      SCOPED_TRACE(std::string(what) + ", " + std::to_string(n));
      Ran3 bulk = engine, single = engine;
      std::vector<Real> values(n), expected(n);
      detail::Ran3Bulk::generate(bulk, unit(), values.data(), n);
      for (auto& value : expected) value = single();
      EXPECT_EQ(values, expected);
      EXPECT_EQ(bulk, single);
    }
  }
}

TEST(Ran3GenerateIntegers, GivesTheSingleDraws) {
  for (const auto& [what, engine] : starts()) {
    for (const std::size_t n : lengths) {
      SCOPED_TRACE(std::string(what) + ", " + std::to_string(n));
      expect_integers_as_draws(engine, n);
    }
  }
  Ran3 engine(-7);
  const Ran3 before = engine;
  Integer backwards[2] = {-1, -1};
  engine.generate_integers(backwards + 2, backwards);
  EXPECT_EQ(engine, before);
  EXPECT_EQ(backwards[0], -1);
}

}  // namespace
}  // namespace qorv
