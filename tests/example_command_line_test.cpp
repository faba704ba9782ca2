// The split examples' command line: every argument is checked whole, and a bad one is one line
// that names it, never a run of some other length or seed.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <variant>
#include <vector>

#include "arguments.h"

namespace examples {
namespace {

std::variant<Arguments, std::string> parse(std::vector<const char*> words) {
  words.insert(words.begin(), "threads");
  return parse_arguments("threads", static_cast<int>(words.size()), words.data());
}

TEST(ExampleCommandLine, ReadsWhatIsGivenAndDefaultsTheRest) {
  struct Case {
    std::vector<const char*> words;
    unsigned long long draws;
    qorv::Integer seed;
    Generator generator;
  };
  const Case cases[] = {
      {{}, 1000000000, -1, Generator::ran3},
      {{"0"}, 0, -1, Generator::ran3},
      {{"18446744073709551615", "2147483647"}, ULLONG_MAX, INT_MAX, Generator::ran3},
      {{"1000", "-7", "Ran1"}, 1000, -7, Generator::ran1},
      {{"5", "-7", "Ran3"}, 5, -7, Generator::ran3},
      // Ran1's seeding wraps where Ran3's overflows.
      {{"5", "-2147483648", "Ran1"}, 5, INT_MIN, Generator::ran1},
  };
  for (const Case& c : cases) {
    const auto parsed = parse(c.words);
    ASSERT_TRUE(std::holds_alternative<Arguments>(parsed)) << std::get<std::string>(parsed);
    const auto& arguments = std::get<Arguments>(parsed);
    EXPECT_EQ(arguments.draws, c.draws);
    EXPECT_EQ(arguments.seed, c.seed);
    EXPECT_EQ(arguments.generator, c.generator);
  }
}

TEST(ExampleCommandLine, RefusesABadArgumentInOneLineThatNamesIt) {
  struct Case {
    std::vector<const char*> words;
    const char* named;
  };
  const Case cases[] = {
      {{"abc"}, "DRAWS"},
      {{"-5"}, "DRAWS"},
      {{"+5"}, "DRAWS"},
      {{""}, "DRAWS"},
      {{"1e9"}, "DRAWS"},
      {{"12 "}, "DRAWS"},
      {{"18446744073709551616"}, "DRAWS"},
      {{"10", "x"}, "SEED"},
      {{"10", "2147483648"}, "SEED"},
      {{"10", "-2147483649"}, "SEED"},
      {{"10", "-2147483648"}, "SEED -2147483648: fixed overflow"},
      {{"10", "-2147483648", "Ran3"}, "SEED -2147483648: fixed overflow"},
      {{"10", "1", "Ran2"}, "Ran1 or Ran3"},
      {{"10", "1", "ran1"}, "Ran1 or Ran3"},
      {{"10", "1", "Ran1", "more"}, "too many arguments"},
  };
  for (const Case& c : cases) {
    const auto parsed = parse(c.words);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.named;
    const auto& line = std::get<std::string>(parsed);
    EXPECT_TRUE(line.starts_with("threads: ")) << line;
    EXPECT_NE(line.find(c.named), std::string::npos) << line;
    EXPECT_NE(line.find("usage: threads [DRAWS [SEED [Ran1|Ran3]]]"), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace examples
