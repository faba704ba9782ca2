// The floats of a state line read by their spelling alone: every float spelled and read back is
// itself, bit for bit, across the whole range, and no other spelling of a number reads at all.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "number_spelling.h"

namespace qorv::detail {
namespace {

using Limits = std::numeric_limits<Real>;

// Whether the spelling of x reads back as x.
bool reads_back(Real x) {
  Real read = 0;
  const std::string spelled(spelling(x).view());
  return parse_real(spelled, read) &&
         std::bit_cast<std::uint32_t>(read) == std::bit_cast<std::uint32_t>(x);
}

TEST(NumberSpelling, EveryFloatReadsBackFromItsSpelling) {
  for (const Real x :
       {0.0f, -0.0f, Limits::denorm_min(), Limits::min(), Limits::max(), -Limits::max(), 1.0f,
        std::nextafter(1.0f, 0.0f), 0.1f, 1e-5f, 16777216e3f, 123456790.0f, 1e10f}) {
    EXPECT_TRUE(reads_back(x)) << spelling(x).view();
  }
  // A stride prime to every power of two, through all finite floats of both signs: every
  // exponent, the subnormals and both notations.
  for (std::uint32_t bits = 0; bits < 0x7f800000u; bits += 4099) {
    const Real x = std::bit_cast<Real>(bits), negative = std::bit_cast<Real>(bits | 0x80000000u);
    ASSERT_TRUE(reads_back(x)) << spelling(x).view();
    ASSERT_TRUE(reads_back(negative)) << spelling(negative).view();
  }
}

TEST(NumberSpelling, OnlyTheShortestSpellingReads) {
  struct Case {
    const char* token;
    bool read;
  };
  const Case cases[] = {
      {"0.5", true},
      {"1e-05", true},
      {"1e-5", false},
      {"0.50", false},
      {".5", false},
      {"5.", false},
      {"+0.5", false},
      {"00.5", false},
      {"5e-1", false},
      {"1.0", false},
      {"1E-05", false},
      {"0x1p-1", false},
      {"", false},
      {"-", false},
      {"e5", false},
      {"1e", false},
      {"1e+", false},
      {"1e+99999999999999999999", false},
      {"inf", false},
      {"nan", false},
      {" 0.5", false},
      {"0.5 ", false},
      {"1e-50", false},
      {"3.4028236e+38", false},
      {"0.100000001", false},
      {"0.1000000000000000000000000000001", false},
  };
  for (const auto& [token, read] : cases) {
    Real value = 0;
    EXPECT_EQ(parse_real(token, value), read) << token;
  }
}

}  // namespace
}  // namespace qorv::detail
