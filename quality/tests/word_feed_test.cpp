// The widening of narrow draws into 32-bit words, against a bit-string model of the same rule.
#include "word_feed.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace qorv::quality {
namespace {

TEST(WordFeed, LaysDrawsEndToEndFirstDrawFirst) {
  const std::uint32_t draws[] = {0xABCDEF, 0x123456, 0x789ABC, 0xDEF012};
  std::size_t next = 0;
  WordFeed feed(24, [&] { return draws[next++]; });
  EXPECT_EQ(feed.word(), 0xABCDEF12U);
  EXPECT_EQ(feed.word(), 0x3456789AU);
  EXPECT_EQ(feed.word(), 0xBCDEF012U);
  EXPECT_EQ(next, 4U);
}

// Every width: the words are the draws' bits concatenated (most significant first) and cut into
// 32s, with nothing lost, repeated or reordered.
TEST(WordFeed, EveryWidthMatchesTheBitStringModel) {
  for (unsigned bits = 1; bits <= 32; ++bits) {
    SCOPED_TRACE("width " + std::to_string(bits));
    std::mt19937 engine(bits);
    std::string stream;
    WordFeed feed(bits, [&] {
      const auto draw = static_cast<std::uint32_t>(engine() >> (32 - bits));
      for (unsigned b = bits; b-- > 0;) stream += ((draw >> b) & 1U) != 0 ? '1' : '0';
      return draw;
    });
    std::string words;
    for (int i = 0; i < 97; ++i) {
      const std::uint32_t w = feed.word();
      for (unsigned b = 32; b-- > 0;) words += ((w >> b) & 1U) != 0 ? '1' : '0';
    }
    ASSERT_GE(stream.size(), words.size());
    EXPECT_LT(stream.size() - words.size(), bits);  // no draw taken before it is needed
    EXPECT_EQ(stream.substr(0, words.size()), words);
  }
}

TEST(WordFeed, ARealIsOneDrawOverTwoToTheWidth) {
  const std::uint32_t draws[] = {0, 1, 0x7FFFF, 0x40000};
  std::size_t next = 0;
  WordFeed feed(19, [&] { return draws[next++]; });
  EXPECT_EQ(feed.real(), 0.0);
  EXPECT_EQ(feed.real(), 0x1p-19);
  EXPECT_EQ(feed.real(), 1.0 - 0x1p-19);
  EXPECT_EQ(feed.real(), 0.5);
}

TEST(WordFeed, RejectsWidthsOutsideOneToThirtyTwo) {
  EXPECT_THROW(WordFeed(0, [] { return 0U; }), std::invalid_argument);
  EXPECT_THROW(WordFeed(33, [] { return 0U; }), std::invalid_argument);
}

}  // namespace
}  // namespace qorv::quality
