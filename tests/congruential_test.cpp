#include <qorv/detail/congruential.h>
#include <qorv/detail/ran1.h>
#include <qorv/detail/ran2.h>

#include <gtest/gtest.h>

#include <cstdint>

namespace qorv {
namespace {

// The step and the slot take shortcuts through reciprocals; over every state of every generator
// they must agree with the plain remainder and quotient.
TEST(Congruential, StepAndSlotAgreeWithPlainArithmeticForEveryState) {
  const detail::Congruential generators[] = {detail::ran1::generator1, detail::ran1::generator2,
                                             detail::ran1::generator3, detail::ran2::generator};
  for (const detail::Congruential& g : generators) {
    ASSERT_TRUE(g.step_stays_in_range());
    std::int64_t wrong_steps = 0, wrong_slots = 0;
    for (Integer x = 0; x < g.modulus; ++x) {
      const std::int64_t t = std::int64_t{g.multiplier} * x + g.increment;
      wrong_steps += g.step(x) != t % g.modulus;
      wrong_slots += g.slot(x) != std::int64_t{97} * x / g.modulus;
    }
    EXPECT_EQ(wrong_steps, 0) << "modulus " << g.modulus;
    EXPECT_EQ(wrong_slots, 0) << "modulus " << g.modulus;
  }
}

// Two steps at a time the sum reaches past 32 bits, where only the reciprocal's small excess keeps
// the step exact.
TEST(Congruential, TwoStepsAtATimeAgreeWithTwoSingleStepsForEveryState) {
  const detail::Congruential generators[] = {detail::ran1::generator1, detail::ran1::generator2,
                                             detail::ran1::generator3, detail::ran2::generator};
  for (const detail::Congruential& g : generators) {
    const detail::Congruential twice = g.two_steps();
    ASSERT_TRUE(twice.step_is_exact());
    std::int64_t wrong = 0;
    for (Integer x = 0; x < g.modulus; ++x) {
      const std::int64_t t = std::int64_t{twice.multiplier} * x + twice.increment;
      wrong += twice.step(x) != g.step(g.step(x)) || twice.step(x) != t % g.modulus;
    }
    EXPECT_EQ(wrong, 0) << "modulus " << g.modulus;
  }
}

// The condition must also refuse: a sum so large that the excess times it passes 2^64.
TEST(Congruential, StepIsExactRefusesSumsPastWhatTheReciprocalCovers) {
  EXPECT_TRUE((detail::Congruential{714025, 437906, 0}.step_is_exact()));
  EXPECT_FALSE((detail::Congruential{714025, 2147483647, 2147483647}.step_is_exact()));
}

}  // namespace
}  // namespace qorv
