// A run that a condition or another error ends keeps its complete statements and ends with its
// status and one line, under every allocation failure: the raise needs no memory beyond the
// exception, and where even that cannot be had, the run still ends as the table says.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "allocation_failures.h"
#include "conditions.h"
#include "run_command.h"

namespace qorv {
namespace {

using support::quoted;
using support::run_command;

const std::string preload = support::failing_allocator();

struct End {
  const char* argument;
  int status;
  const char* out;
  std::vector<std::string> err;  // the one line, or one of these
};

TEST(RunEnd, KeepsItsStatementsStatusAndLineUnderEveryAllocationFailure) {
  const End ends[] = {
      {"overflow",
       driver::exit_condition,
       "first\nsecond\n",
       {"qorv-test: FIXEDOVERFLOW condition raised: fixed overflow: abs(-2147483648) leaves the "
        "32-bit range\n"}},
      {"subscript",
       driver::exit_condition,
       "first\nsecond\nTesting OUTSIDE\n",
       {"qorv-test: SUBSCRIPTRANGE condition raised: subscript range: draw 2.000000 outside "
        "[0, 1]\n"}},
      // Its message is a string of its own: without memory, the error is the shortage.
      {"error",
       driver::exit_error,
       "first\nsecond\n",
       {"qorv-test: error: edit item: field wider than it can hold\n",
        "qorv-test: error: out of memory\n"}},
  };
  for (const End& end : ends) {
    const std::string command = quoted(QORV_CONDITION_PROGRAM) + ' ' + end.argument;
    for (const std::string& setting : support::allocation_failures(command)) {
      SCOPED_TRACE(std::string(end.argument) + ", " + setting);
      const auto finished = run_command(setting + preload + command);
      EXPECT_EQ(finished.exit_status, end.status) << finished.err;
      EXPECT_EQ(finished.out, end.out);
      EXPECT_NE(std::find(end.err.begin(), end.err.end(), finished.err), end.err.end())
          << finished.err;
    }
  }
}

// When the statements before the end cannot be written out, the broken output is what the run
// reports: one line, status 1.
TEST(RunEnd, WithItsOutputBrokenReportsTheOutput) {
  for (const char* end : {"overflow", "subscript", "error"}) {
    SCOPED_TRACE(end);
    const auto finished = run_command(quoted(QORV_CONDITION_PROGRAM) + ' ' + end + " >/dev/full");
    EXPECT_EQ(finished.exit_status, driver::exit_output_failed);
    EXPECT_EQ(finished.err,
              "qorv-test: error: cannot write standard output: No space left on device\n");
  }
}

}  // namespace
}  // namespace qorv
