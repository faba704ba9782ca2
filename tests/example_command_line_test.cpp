// The split examples' command line, run as a user runs it: every argument is checked whole, and a
// bad one is one line on standard error that names it, with status 2, never a run of some other
// length or seed.
#include <gtest/gtest.h>

#include <sched.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "run_command.h"
#include "terminal.h"

namespace qorv {
namespace {

using support::quoted;
using support::run_command;

support::Finished threads(const std::string& arguments) {
  return run_command(quoted(QORV_THREADS_PROGRAM) + " " + arguments);
}

TEST(ExampleCommandLine, RunsWhatIsGiven) {
  // Each run checks its own split against its serial counts: status 0 says they agreed.
  for (const char* arguments : {"0", "1000 -7 Ran1", "5 -7 Ran3", "12345 2147483647",
                                // Ran1's seeding wraps where Ran3's overflows.
                                "5 -2147483648 Ran1"}) {
    SCOPED_TRACE(arguments);
    const auto run = threads(arguments);
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("serial: "), std::string::npos) << run.out;
  }
}

TEST(ExampleCommandLine, RefusesABadArgumentInOneLineThatNamesIt) {
  struct Case {
    const char* arguments;
    const char* named;
  };
  const Case cases[] = {
      {"abc", "DRAWS"},
      {"-5", "DRAWS"},
      {"+5", "DRAWS"},
      {"''", "DRAWS"},
      {"1e9", "DRAWS"},
      {"'12 '", "DRAWS"},
      {"18446744073709551616", "DRAWS"},
      {"10 x", "SEED"},
      {"10 2147483648", "SEED"},
      {"10 -2147483649", "SEED"},
      {"10 -2147483648", "SEED -2147483648: fixed overflow"},
      {"10 -2147483648 Ran3", "SEED -2147483648: fixed overflow"},
      {"10 1 Ran2", "Ran1 or Ran3"},
      {"10 1 ran1", "Ran1 or Ran3"},
      {"10 1 Ran1 more", "too many arguments"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const auto run = threads(c.arguments);
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("threads: ")) << run.err;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("usage: threads [DRAWS [SEED [Ran1|Ran3]]]"), std::string::npos);
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
  }
}

// The split examples built here, the MPI one where MPI was found (run as a job of one rank), each
// as the shell command that starts it.
struct Example {
  std::string name;
  std::string command;
};
std::vector<Example> split_examples() {
  std::vector<Example> examples{{"threads", quoted(QORV_THREADS_PROGRAM)}};
  // MPI's initialisation keeps memory it never frees, which a sanitized build would report at exit.
  if (*QORV_MPI_HISTOGRAM_PROGRAM != '\0') {
    examples.push_back(
        {"mpi_histogram", "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 " +
                              quoted(QORV_MPI_HISTOGRAM_PROGRAM)});
  }
  return examples;
}

TEST(ExampleCommandLine, HelpAndVersionAnswerOnStandardOutput) {
  for (const Example& example : split_examples()) {
    for (const char* option : {"--help", "-h"}) {
      SCOPED_TRACE(example.name + " " + option);
      const auto run = run_command(example.command + " " + option);
      EXPECT_EQ(run.exit_status, 0) << run.err;
      EXPECT_EQ(run.err, "");
      EXPECT_TRUE(run.out.starts_with("usage: " + example.name + " [DRAWS [SEED [Ran1|Ran3]]]\n"))
          << run.out;
      EXPECT_NE(run.out.find("DRAWS"), run.out.rfind("DRAWS")) << "the arguments described";
      EXPECT_NE(run.out.find("--version"), std::string::npos) << run.out;
    }
    SCOPED_TRACE(example.name + " --version");
    const auto run = run_command(example.command + " --version");
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, example.name + " " QORV_VERSION "\n");
  }
}

// Results that cannot be written are a failure, said on standard error, whatever was printed.
TEST(ExampleCommandLine, AnOutputThatCannotBeWrittenEndsWithStatusOneAndWhy) {
  for (const Example& example : split_examples()) {
    for (const char* arguments : {"1000", "1000 -7 Ran1", "--help", "--version"}) {
      SCOPED_TRACE(example.name + " " + arguments);
      const auto run = run_command(example.command + " " + arguments + " >/dev/full");
      EXPECT_EQ(run.exit_status, 1);
      EXPECT_EQ(run.err, example.name + ": error: cannot write standard output: " +
                             std::strerror(ENOSPC) + "\n");
    }
  }
}

// Under an affinity mask of one CPU the stream is split once, over one thread, named so.
TEST(ExampleCommandLine, SplitsOverNoMoreThreadsThanItsCpus) {
  cpu_set_t mine;
  ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
  int cpu = 0;
  while (!CPU_ISSET(cpu, &mine)) ++cpu;
  const auto run = run_command("taskset -c " + std::to_string(cpu) + ' ' +
                               quoted(QORV_THREADS_PROGRAM) + " 1000003 -7");
  EXPECT_EQ(run.exit_status, 0) << run.err;
  const std::string serial = run.out.substr(0, run.out.find('\n') + 1);
  ASSERT_TRUE(serial.starts_with("serial: ")) << run.out;
  EXPECT_EQ(run.out, serial + "1 thread: " + serial.substr(8));
}

// On a terminal the run's progress shows on standard error, and is cleared before the results; on
// a file (as in every other test here) standard error stays empty.
TEST(ExampleCommandLine, ShowsItsProgressOnATerminal) {
  if (const auto why = support::no_terminal_reason(); !why.empty()) GTEST_SKIP() << why;
  const auto run = support::run_on_terminal(quoted(QORV_THREADS_PROGRAM) + " 3000000", true);
  EXPECT_EQ(run.exit_status, 0) << run.out;
  EXPECT_TRUE(run.out.starts_with("\rthreads: 0%")) << run.out;
  const std::string after = run.out.substr(run.out.rfind('\r') + 1);
  EXPECT_TRUE(after.starts_with("serial: ")) << run.out;
  EXPECT_EQ(run.out.substr(run.out.find("serial: ")), after) << "the line cleared before";
  EXPECT_EQ(support::run_on_terminal(quoted(QORV_THREADS_PROGRAM) + " 3000000").err, "");
}

}  // namespace
}  // namespace qorv
