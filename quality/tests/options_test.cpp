/*
 * Checks which argument lists parse_options turns into a mode and a job count, and which it
 * refuses by throwing std::invalid_argument.
 */
#include "options.h"

#include <gtest/gtest.h>

namespace qorv::quality {
namespace {

TEST(Options, ModesAndJobs) {
  struct Case {
    std::vector<std::string> arguments;
    Mode mode;
    unsigned jobs;
  };
  // The count may come before or after the mode. Without --jobs it is 0, which no command line can
  // ask for, since "--jobs 0" is refused below.
  const Case cases[] = {
      {{"--quick"}, Mode::quick, 0},
      {{"--full"}, Mode::full, 0},
      {{"--help"}, Mode::help, 0},
      {{"-h"}, Mode::help, 0},
      {{"--version"}, Mode::version, 0},
      {{"--full", "--jobs", "3"}, Mode::full, 3},
      {{"--jobs", "1", "--quick"}, Mode::quick, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const Options options = parse_options(c.arguments);
    EXPECT_EQ(options.mode, c.mode);
    EXPECT_EQ(options.jobs, c.jobs);
  }
}

TEST(Options, BadCommandLinesAreRefused) {
  // Exactly one mode is required, so none, two, or one repeated all throw. "4x" must not be read
  // as 4.
  const std::vector<std::string> cases[] = {
      {},
      {"--quick", "--full"},
      {"--version", "--help"},
      {"--quick", "--quick"},
      {"--quick", "--jobs"},
      {"--quick", "--jobs", "0"},
      {"--quick", "--jobs", "-2"},
      {"--quick", "--jobs", "4x"},
      {"--quick", "--jobs", ""},
      {"--quick", "--verbose"},
      {"quick"},
  };
  for (const auto& arguments : cases) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    EXPECT_THROW(parse_options(arguments), std::invalid_argument);
  }
}

}  // namespace
}  // namespace qorv::quality
