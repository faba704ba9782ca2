/*
 * Checks report output at two levels: edit items as fixed-width fields compared character by
 * character, and print statements as the bytes they leave in a stream. The stream tests write
 * through a PrintStream into memory and compare the whole text, so a missing or extra newline
 * shows. A statement needs an open stream, and a failed write surfaces at close.
 */
#include "print_stream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>

#include "memory_stream.h"

namespace qorv::driver {
namespace {

struct EditCase {
  Field produced;
  std::string_view expected;
};

TEST(EditItems, ProduceTheirFieldsExactly) {
  // The second argument is the field width, filled with blanks on the left. The third, in edit_E,
  // counts digits after the point: 16 gives 17 significant digits, and 15 cuts 5.9604644775390625
  // at its final 5, an exact tie that goes to the even 2.
  const EditCase cases[] = {
      {edit_F(5, 28), "                           5"},
      {edit_F(-2147483647 - 1, 28), "                 -2147483648"},
      {edit_F(-17, 4), " -17"},
      // The moment test's values: the exact binary32 value rounded to 17 significant digits.
      {edit_E(0.62f, 28, 16), "      6.2000000476837158E-01"},
      {edit_E(2.896f, 28, 16), "      2.8959999084472656E+00"},
      {edit_E(16.481998443603516f, 28, 16), "      1.6481998443603516E+01"},
      {edit_E(-0.6578947901725769f, 28, 16), "     -6.5789479017257690E-01"},
      {edit_E(-1.4140597581863403f, 28, 16), "     -1.4140597581863403E+00"},
      {edit_E(0.0f, 28, 16), "      0.0000000000000000E+00"},
      {edit_E(-0.0f, 28, 16), "     -0.0000000000000000E+00"},
      {edit_E(1.0e-10f, 28, 16), "      1.0000000133514320E-10"},
      {edit_E(3.0e38f, 28, 16), "      3.0000000054977558E+38"},
      {edit_E(std::numeric_limits<Real>::denorm_min(), 28, 16), "      1.4012984643248171E-45"},
      // Ties at the 17th digit round to even on the exact value: 2^-24 = 5.9604644775390625E-08.
      {edit_E(0x1p-24f, 28, 15), "       5.960464477539062E-08"},
      {edit_E(std::numeric_limits<Real>::quiet_NaN(), 28, 16), "                         NAN"},
      {edit_P_count(0), "      0"},
      {edit_P_count(7), "      7"},
      {edit_P_count(97), "     97"},
      {edit_P_count(999), "    999"},
      {edit_P_count(1000), "  1,000"},
      {edit_P_count(100001), "100,001"},
      {edit_A1("RAN1"), "R"},
      {edit_A1(""), " "},
      {edit_X1(), " "},
  };
  for (const auto& [produced, expected] : cases) EXPECT_EQ(std::string_view(produced), expected);
}

// A count's field is seven characters, and 1,000,000 needs nine; 123456 has six digits for a width
// of five.
TEST(EditItems, RefuseValuesTheirFieldCannotHold) {
  EXPECT_THROW(edit_P_count(1000000), std::out_of_range);
  EXPECT_THROW(edit_P_count(-1), std::out_of_range);
  EXPECT_THROW(edit_F(123456, 5), std::length_error);
  EXPECT_THROW(edit_E(1.0f, 10, 16), std::length_error);
}

// A stream over memory, to see exactly the bytes the statements write.
class CapturedStream : public ::testing::Test {
 protected:
  std::string text() { return sink_.text(); }
  support::MemoryStream sink_;
  // Declared after sink_, whose file it takes: members are initialised in declaration order.
  PrintStream stream_{sink_.file()};
};

TEST_F(CapturedStream, EachStatementIsOneLineAndTwoOpensAppend) {
  stream_.open(stdout_append);
  stream_.put("first");
  stream_.put();
  stream_.put("a", edit_X1(), "b");
  stream_.close();
  stream_.open(stdout_append);
  stream_.put("second");
  stream_.put();
  stream_.close();
  EXPECT_EQ(text(), "first\n\na b\nsecond\n\n");
}

TEST_F(CapturedStream, OpenAndCloseAloneWriteNothing) {
  stream_.open(stdout_append);
  stream_.close();
  EXPECT_EQ(text(), "");
}

TEST_F(CapturedStream, RejectsOtherTitlesAndStatementsWhileClosed) {
  EXPECT_THROW(stream_.open("/stdout:"), std::invalid_argument);
  // The rejected open must leave the stream closed, or this statement would be accepted.
  EXPECT_THROW(stream_.put("x"), std::logic_error);
  EXPECT_EQ(text(), "");
}

// /dev/full opens normally but refuses written data with ENOSPC. The statement itself must pass
// without throwing, and the loss is reported at close.
TEST(PrintStreamFailure, AFullDeviceIsReportedOnClose) {
  std::FILE* full = std::fopen("/dev/full", "w");
  ASSERT_NE(full, nullptr);
  PrintStream stream{full};
  stream.open(stdout_append);
  stream.put("lost");
  EXPECT_THROW(stream.close(), OutputFailure);
  std::fclose(full);
}

}  // namespace
}  // namespace qorv::driver
