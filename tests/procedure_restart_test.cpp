// A procedure's call whose initialisation raises leaves the procedure uninitialised, whatever
// state it was in: the next call, with any seed, initialises from that seed.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include <qorv/engines.h>
#include <qorv/library.h>

namespace qorv {
namespace {

// RAN3 hands out values from a buffer of 440: the failed call comes mid-buffer, on either side of
// its end, and at its end.
TEST(Ran3AfterARaisingSeed, InitialisesFromTheNextSeedWhereverItStood) {
  for (const int drawn_before : {1, 10, 439, 440, 441, 880}) {
    SCOPED_TRACE(drawn_before);
    Integer s = -7;
    for (int i = 0; i < drawn_before; ++i) RAN3(s);
    Integer bad = INT32_MIN;
    EXPECT_THROW(RAN3(bad), FixedOverflow);
    EXPECT_EQ(bad, INT32_MIN);

    Ran3 expected(5);
    Integer t = 5;
    for (int i = 0; i < 500; ++i) {
      ASSERT_EQ(RAN3(t), expected()) << "draw " << i + 1;
      ASSERT_EQ(t, 1);
    }
  }
}

// Two raising calls in a row, then a positive seed: the second failure finds nothing to keep.
TEST(Ran3AfterARaisingSeed, StaysUninitialisedOverSeveralFailures) {
  Integer s = -3;
  for (int i = 0; i < 20; ++i) RAN3(s);
  for (int i = 0; i < 2; ++i) {
    Integer bad = INT32_MIN;
    EXPECT_THROW(RAN3(bad), FixedOverflow);
  }
  Integer t = 123456789;
  EXPECT_EQ(RAN3(t), Ran3(123456789)());
}

}  // namespace
}  // namespace qorv
