// generate(first, last) on a range given backwards: nothing is written and nothing is drawn.
#include <gtest/gtest.h>

#include <vector>

#include <qorv/engines.h>

#include "engine_helpers.h"

namespace qorv {
namespace {

template <class Engine>
class ReversedRange : public ::testing::Test {};

TYPED_TEST_SUITE(ReversedRange, Engines, EngineNames);

TYPED_TEST(ReversedRange, WritesNothingAndLeavesTheEngineAsItWas) {
  // Ran3's bulk path starts at a table boundary: 55 draws in, a reversed range of more than a
  // table would reach its passes.
  for (const int drawn : {0, 55}) {
    for (const int length : {1, 3, 200}) {
      SCOPED_TRACE(::testing::Message() << drawn << " drawn, " << length << " backwards");
      TypeParam engine(-11);
      for (int i = 0; i < drawn; ++i) engine();
      const TypeParam before = engine;
      std::vector<Real> values(static_cast<std::size_t>(2 * length), -1.0f);
      const auto middle = values.begin() + length;
      engine.generate(middle, middle - length);
      EXPECT_EQ(values, std::vector<Real>(values.size(), -1.0f));
      EXPECT_EQ(engine, before);
    }
  }
}

}  // namespace
}  // namespace qorv
