#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include <qorv/library.h>

namespace qorv {
namespace {

struct Moments {
  Real mean, avgdev, stddev, variance, skewness, kurtosis;
};

Moments moments_of(const RealArray& data) {
  Moments m{};
  FMOMENT(data, m.mean, m.avgdev, m.stddev, m.variance, m.skewness, m.kurtosis);
  return m;
}

// Bit-for-bit equality, which also holds for NaN and tells 0 from -0.
void expect_same_bits(const Moments& a, const Moments& b) {
  const auto bits = [](Real x) { return std::bit_cast<std::uint32_t>(x); };
  EXPECT_EQ(bits(a.mean), bits(b.mean));
  EXPECT_EQ(bits(a.avgdev), bits(b.avgdev));
  EXPECT_EQ(bits(a.stddev), bits(b.stddev));
  EXPECT_EQ(bits(a.variance), bits(b.variance));
  EXPECT_EQ(bits(a.skewness), bits(b.skewness));
  EXPECT_EQ(bits(a.kurtosis), bits(b.kurtosis));
}

const std::array<Real, 5> data_set{3.5f, -6.0f, 4.2f, 0.0f, 1.4f};

// The single-precision rounding points give these; computing in double and rounding once at the
// end gives other last digits.
const Moments data_set_moments{0.62000000476837158f, 2.8959999084472656f,   4.0598025321960449f,
                               16.481998443603516f,  -0.65789479017257690f, -1.4140597581863403f};

TEST(Fmoment, TheDataSetGivesItsMomentsAtAnyBounds) {
  for (const Integer lower : {-10, 1, 0, -2147483647 - 1, 2147483647 - 5}) {
    SCOPED_TRACE(lower);
    expect_same_bits(moments_of({data_set.data(), lower, 5}), data_set_moments);
  }
}

TEST(Fmoment, TheStrideSelectsTheElements) {
  const std::array<Real, 9> interleaved{3.5f, 99, -6.0f, 99, 4.2f, 99, 0.0f, 99, 1.4f};
  expect_same_bits(moments_of({interleaved.data(), -10, 5, 2}), data_set_moments);
  // A negative stride walks backwards; the sums then run in the other order.
  const std::array<Real, 5> reversed{1.4f, 0.0f, 4.2f, -6.0f, 3.5f};
  expect_same_bits(moments_of({reversed.data() + 4, -10, 5, -1}),
                   moments_of({data_set.data(), 1, 5}));
}

TEST(Fmoment, EqualValuesWithAnExactMeanHaveNoSpread) {
  for (const Real value : {2.0f, 0.1f, 1.7f}) {
    SCOPED_TRACE(value);
    const std::array<Real, 5> same{value, value, value, value, value};
    expect_same_bits(moments_of({same.data(), 1, 5}), {value, 0, 0, 0, 0, 0});
  }
}

TEST(Fmoment, TenCopiesOfATenthShowRoundingNoise) {
  std::array<Real, 10> tenths;
  tenths.fill(0.1f);
  const Moments m = moments_of({tenths.data(), 1, 10});
  EXPECT_NE(m.mean, 0.1f);  // the repeated sum rounds
  EXPECT_GT(m.variance, 0.0f);
  EXPECT_LT(m.variance, 1e-14f);
  EXPECT_FLOAT_EQ(m.skewness, -0.8538150f);
  EXPECT_NEAR(m.kurtosis, -2.19f, 0.005f);
}

TEST(Fmoment, OneElementGivesWhatTheArithmeticGives) {
  const Real one = 4.0f;
  const Moments single = moments_of({&one, 1, 1});
  EXPECT_EQ(single.mean, 4.0f);
  EXPECT_EQ(single.avgdev, 0.0f);
  EXPECT_TRUE(std::isnan(single.variance));  // 0 / 0
  EXPECT_TRUE(std::isnan(single.stddev));
  EXPECT_TRUE(std::isnan(single.skewness));  // NaN fails the test for zero variance
  EXPECT_TRUE(std::isnan(single.kurtosis));
}

// No element: nothing that looks like a real array without spread, whatever the bounds and the
// pointer, which is not read.
TEST(Fmoment, AnEmptyArrayGivesNaNForEveryResult) {
  for (const RealArray& empty : {RealArray{nullptr, 1, 0}, RealArray{data_set.data(), -7, 0, -3},
                                 RealArray{nullptr, 2147483647, 0}}) {
    SCOPED_TRACE(empty.lower);
    const Moments m = moments_of(empty);
    for (const Real result : {m.mean, m.avgdev, m.stddev, m.variance, m.skewness, m.kurtosis}) {
      EXPECT_TRUE(std::isnan(result)) << result;
    }
  }
}

TEST(Fmoment, ANegativeExtentIsRejectedAndTheResultsAreLeftAlone) {
  for (const Integer extent : {-1, -5, -2147483647}) {
    SCOPED_TRACE(extent);
    Moments m{1, 2, 3, 4, 5, 6};
    EXPECT_THROW(FMOMENT({data_set.data(), 1, extent}, m.mean, m.avgdev, m.stddev, m.variance,
                         m.skewness, m.kurtosis),
                 std::invalid_argument);
    expect_same_bits(m, {1, 2, 3, 4, 5, 6});
  }
}

// Sums past the float range give what IEEE arithmetic gives.
TEST(Fmoment, SumsThatOverflowGiveInfinitiesAndNaN) {
  const std::array<Real, 3> huge{std::numeric_limits<Real>::max(), std::numeric_limits<Real>::max(),
                                 0.0f};
  const Moments m = moments_of({huge.data(), 1, 3});
  EXPECT_TRUE(std::isinf(m.mean));
  for (const Real result : {m.avgdev, m.stddev, m.variance, m.skewness, m.kurtosis}) {
    EXPECT_FALSE(std::isfinite(result)) << result;
  }
}

TEST(Fmoment, BoundsPastTheEndsOfIntegerRaiseFixedOverflow) {
  const RealArray cases[] = {
      {data_set.data(), 2147483647 - 4, 5},   // the last loop increment leaves the range
      {data_set.data(), 2147483647, 2},       // the upper bound leaves the range
      {data_set.data(), -2147483647 - 1, 0},  // extent - 1 + lower leaves the range
      {data_set.data(), 0, -2147483647 - 1},  // extent - 1 leaves the range
      // Elements far past the data's end, which must not be read, nor their addresses formed.
      {data_set.data(), 1, 2147483647, 2147483647},
      {data_set.data(), 1, 2147483647, -2147483647 - 1},
  };
  for (const RealArray& data : cases) {
    SCOPED_TRACE(data.lower);
    EXPECT_THROW(moments_of(data), FixedOverflow);
  }
}

TEST(Fmoment, ResultsThatAliasEachOtherSeeTheRunningSums) {
  // The caller's variables are the running sums, and the mean is read back from its variable. With
  // one variable as both mean and skewness, the deviations run from the sum of cubes so far:
  // d = 1 - 0, then d = 2 - 1, instead of -0.5 and 0.5 about the mean 1.5.
  const std::array<Real, 2> data{1.0f, 2.0f};
  Real shared, avgdev, stddev, variance, kurtosis;
  FMOMENT({data.data(), 1, 2}, shared, avgdev, stddev, variance, shared, kurtosis);
  EXPECT_EQ(avgdev, 1.0f);
  EXPECT_EQ(variance, 2.0f);
  EXPECT_EQ(stddev, std::sqrt(2.0f));
  EXPECT_EQ(kurtosis, -2.75f);
  const double sd = std::sqrt(2.0f);
  EXPECT_EQ(shared, static_cast<Real>(2.0 / (sd * sd * sd * 2)));
}

}  // namespace
}  // namespace qorv
