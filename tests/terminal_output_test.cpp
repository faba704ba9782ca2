// Standard output on a terminal, buffered by lines, where a failed flush leaves fwrite's count
// whole: a write failure injected at each write in turn must end the run right there, with
// status 1, the one line naming the write's error, and every line before it, as on a file; so too
// when the run would have ended in a condition.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "conditions.h"
#include "run_command.h"
#include "terminal.h"

namespace qorv {
namespace {

using support::quoted;

const std::string lost_line =
    std::string("qorv-test: error: cannot write standard output: ") + std::strerror(EAGAIN) + '\n';

// The program, run with environment (a command such as faketime may end it) and its n-th write,
// counting from 1, failing with EAGAIN. The sanitizers' leak check cannot run under a tracer, and
// faketime's preload must not stop their runtime.
std::string failing_write(int n, const std::string& environment, const std::string& program) {
  return "ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0 " + environment + ' ' +
         quoted(QORV_STRACE) +
         " -qq -o /dev/null -e trace=write -e inject=write:error=EAGAIN:when=" + std::to_string(n) +
         ' ' + program;
}

// The first n lines of text.
std::string first_lines(const std::string& text, int n) {
  std::size_t end = 0;
  for (int i = 0; i < n; ++i) end = text.find('\n', end) + 1;
  return text.substr(0, end);
}

int line_count(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// Each line is one write on a terminal: a failure at write n keeps lines 1 .. n-1 and ends there.
// complete is what the run writes when nothing fails.
void expect_end_at_each_write(const std::string& environment, const std::string& program,
                              const std::string& complete) {
  for (int n = 1; n <= line_count(complete); ++n) {
    SCOPED_TRACE("write " + std::to_string(n) + " fails");
    const auto run = support::run_on_terminal(failing_write(n, environment, program));
    EXPECT_EQ(run.exit_status, driver::exit_output_failed) << run.err;
    EXPECT_EQ(run.err, lost_line);
    EXPECT_EQ(run.out, first_lines(complete, n - 1));
  }
}

class TerminalOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::string(QORV_STRACE).empty()) GTEST_SKIP() << "strace is not installed";
    if (const auto why = support::no_terminal_reason(); !why.empty()) GTEST_SKIP() << why;
  }
};

// With no descriptor left, as in a container without /dev/pts, no terminal opens: the terminal
// tests are then skipped, for that reason, rather than failed on a run that never started.
TEST(NoTerminal, IsAReasonToSkipNotAFailure) {
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  const int lowest_free = open("/dev/null", O_RDONLY);
  ASSERT_GE(lowest_free, 0);
  close(lowest_free);
  rlimit none_left = saved;
  none_left.rlim_cur = static_cast<rlim_t>(lowest_free);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none_left), 0);
  const std::string why = support::no_terminal_reason();
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
  EXPECT_TRUE(why.starts_with("no pseudo-terminal can be opened here: ")) << why;
}

TEST_F(TerminalOutput, AFailedWriteEndsTheReportThere) {
  if (std::string(QORV_FAKETIME).empty()) GTEST_SKIP() << "faketime is not installed";
  // The clock frozen as for the golden report (see program_test.cpp).
  const std::string frozen = "TZ=UTC " + quoted(QORV_FAKETIME) + " -f '2026-01-01 12:34:56.7895'";
  const std::string golden = support::read_file(QORV_GOLDEN_REPORT);
  const auto whole = support::run_on_terminal("ASAN_OPTIONS=verify_asan_link_order=0 " + frozen +
                                              ' ' + quoted(QORV_PROGRAM));
  ASSERT_EQ(whole.exit_status, 0) << whole.err;
  ASSERT_EQ(whole.out, golden);
  expect_end_at_each_write(frozen, quoted(QORV_PROGRAM), golden);
}

TEST_F(TerminalOutput, AFailedWriteBeforeAConditionEndsWithStatusOne) {
  const struct {
    const char* end;
    const char* condition;
  } runs[] = {
      {"overflow", "FIXEDOVERFLOW"},
      {"subscript", "SUBSCRIPTRANGE"},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.end);
    const std::string program = quoted(QORV_CONDITION_PROGRAM) + ' ' + run.end;
    const auto plain = support::run_on_terminal(program);
    ASSERT_EQ(plain.exit_status, driver::exit_condition) << plain.err;
    ASSERT_NE(plain.err.find(run.condition), std::string::npos) << plain.err;
    expect_end_at_each_write("", program, plain.out);
  }
}

}  // namespace
}  // namespace qorv
