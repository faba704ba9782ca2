// The real program, run as a user runs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <numeric>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include <qorv/library.h>

#include "allocation_failures.h"
#include "answer_table.h"
#include "conditions.h"
#include "print_stream.h"
#include "run_command.h"

namespace qorv {
namespace {

using support::quoted;
using support::read_file;
using support::run_command;

const std::string program = quoted(QORV_PROGRAM);

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The report at a fixed time of day, the one copy of its text. Every report has its lines, each as
// long: only the counts differ with the time.
const std::string golden_path = QORV_GOLDEN_REPORT;
const std::string& golden() {
  static const std::string text = read_file(golden_path);
  return text;
}
const std::vector<std::string>& golden_lines() {
  static const std::vector<std::string> lines = lines_of(golden());
  return lines;
}

// The lines of a report or of a part of one from its start, each as long as the golden's.
void expect_lines_as_long_as_the_golden(const std::vector<std::string>& lines) {
  ASSERT_LE(lines.size(), golden_lines().size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].size(), golden_lines()[i].size()) << "line " << i + 1 << ": " << lines[i];
  }
}

void expect_complete_report(const std::string& out) {
  const auto lines = lines_of(out);
  ASSERT_EQ(lines.size(), golden_lines().size());
  expect_lines_as_long_as_the_golden(lines);
  EXPECT_TRUE(out.ends_with("\n\n"));
  // Each generator section where the golden has it, its counts adding up to the draws.
  for (int section = 1; section <= 3; ++section) {
    const std::string title = "Testing RAN" + std::to_string(section);
    const auto at = std::find(golden_lines().begin(), golden_lines().end(), title);
    ASSERT_NE(at, golden_lines().end()) << title;
    const auto head = static_cast<std::size_t>(at - golden_lines().begin());
    EXPECT_EQ(lines[head], title);
    int total = 0;
    for (std::size_t row = 0; row < 10; ++row) {
      EXPECT_EQ(lines[head + 2 + row].substr(0, 2), std::to_string(row) + " ");
      total += std::stoi(lines[head + 2 + row].substr(2));
    }
    EXPECT_EQ(total, 1000);
  }
}

TEST(Program, WritesTheFixedPartOfTheReportWithOrWithoutArguments) {
  // Everything before the first generator's counts is the same in every run.
  const std::string head = golden().substr(0, golden().find("Testing RAN1\n"));
  ASSERT_TRUE(head.ends_with("\n\n"));
  for (const std::string arguments : {"", " --help -x 'two words'", " --version", " /dev/null"}) {
    SCOPED_TRACE(arguments);
    const auto run = run_command(program + arguments);
    EXPECT_EQ(run.exit_status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.substr(0, head.size()), head);
    expect_complete_report(run.out);
  }
}

// The statuses a text lists: in the manual, each ".B N" tag of EXIT STATUS; in the README, each
// "| N |" row of the table under "## The program".
std::set<int> manual_statuses(const std::string& page) {
  std::istringstream in(page.substr(page.find(".SH EXIT STATUS")));
  std::set<int> statuses;
  std::string line, previous;
  for (std::getline(in, line); std::getline(in, line) && line.rfind(".SH", 0) != 0;) {
    if (previous == ".TP" && line.rfind(".B ", 0) == 0) statuses.insert(std::stoi(line.substr(3)));
    previous = line;
  }
  return statuses;
}

std::set<int> readme_statuses(const std::string& readme) {
  std::istringstream in(readme.substr(readme.find("## The program")));
  std::set<int> statuses;
  std::string line;
  for (std::getline(in, line); std::getline(in, line) && line.rfind("## ", 0) != 0;) {
    if (line.size() > 4 && line.rfind("| ", 0) == 0 &&
        std::isdigit(static_cast<unsigned char>(line[2])) && line[3] == ' ') {
      statuses.insert(line[2] - '0');
    }
  }
  return statuses;
}

TEST(Program, TheManualAndTheReadmeListEveryExitStatus) {
  const std::set<int> statuses = {0, driver::exit_output_failed, driver::exit_condition,
                                  driver::exit_error};
  const std::string page = read_file(QORV_MAN_PAGE);
  const std::string readme = read_file(QORV_README);
  ASSERT_FALSE(page.empty() || readme.empty());
  EXPECT_EQ(manual_statuses(page), statuses);
  EXPECT_EQ(readme_statuses(readme), statuses);
}

// With QORV_REGENERATE_ANSWERS=1, the run's report replaces the golden one.
TEST(Program, WritesTheWholeReportForAFixedTimeOfDay) {
  if (std::string(QORV_FAKETIME).empty()) GTEST_SKIP() << "faketime is not installed";
  if (!support::regenerating_answers()) expect_complete_report(golden());
  // A frozen clock, so that no slowness can move the time. The fraction is read as a binary
  // floating value: .7895 is safely inside the 789th millisecond, where .789 may fall just short.
  // The sanitizer runtime must come first among the libraries, which faketime's preload prevents;
  // the check is harmless to turn off here.
  const auto run = run_command("TZ=UTC ASAN_OPTIONS=verify_asan_link_order=0 " +
                               quoted(QORV_FAKETIME) + " -f '2026-01-01 12:34:56.7895' " + program);
  EXPECT_EQ(run.exit_status, 0) << run.err;
  if (support::regenerating_answers()) {
    std::ofstream(golden_path, std::ios::binary) << run.out;
    GTEST_SKIP() << "regenerated " << golden_path;
  }
  EXPECT_EQ(run.out, golden());
}

TEST(Program, ReportsAnOutputThatCannotBeWritten) {
  for (const char* redirection : {" >/dev/full", " >&-"}) {
    SCOPED_TRACE(redirection);
    const auto run = run_command(program + redirection);
    EXPECT_EQ(run.exit_status, driver::exit_output_failed);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find("cannot write standard output"), std::string::npos) << run.err;
  }
}

// Under a shortage of memory the run either completes or ends with the status for errors, its
// report cut only between lines. A preloaded allocator fails none, every allocation from the first
// or the second on, and then each single allocation a normal run makes, one run each.
TEST(Program, RunsOutOfMemoryOnlyBetweenLines) {
  const std::string preload = support::failing_allocator();
  for (const std::string& setting : support::allocation_failures(program)) {
    SCOPED_TRACE(setting);
    const auto run = run_command(setting + preload + program);
    if (setting.empty()) {
      ASSERT_EQ(run.exit_status, 0) << "no allocation failing: " << run.err;
    }
    if (run.exit_status == 0) {
      EXPECT_EQ(run.err, "");
      expect_complete_report(run.out);
      continue;
    }
    // A normal run raises no condition: a shortage of memory is an error of its own.
    EXPECT_EQ(run.exit_status, driver::exit_error) << run.err;
    EXPECT_EQ(run.err, "qorv-test: error: out of memory\n");
    EXPECT_TRUE(run.out.empty() || run.out.ends_with('\n')) << "a line was cut: " << run.out;
    expect_lines_as_long_as_the_golden(lines_of(run.out));
  }
}

// A run that a condition ends after two statements.
void two_lines_then_overflow() {
  driver::SYSPRINT.open(driver::stdout_append);
  driver::SYSPRINT.put("first");
  driver::SYSPRINT.put("second");
  Integer seed = -2147483647 - 1;
  RAN3(seed);
  driver::SYSPRINT.put("never");
}

TEST(ProgramDeathTest, AConditionKeepsTheCompleteStatementsAndExitsTwo) {
  // The process id in the name: the same test may run at once in another ctest entry.
  const std::string out =
      ::testing::TempDir() + "qorv_condition_out_" + std::to_string(getpid()) + ".txt";
  EXPECT_EXIT(
      {
        if (std::freopen(out.c_str(), "w", stdout) == nullptr) std::_Exit(99);
        std::exit(driver::run_with_default_handling(two_lines_then_overflow));
      },
      ::testing::ExitedWithCode(driver::exit_condition),
      "^qorv-test: FIXEDOVERFLOW condition raised: .*abs\\(-2147483648\\)");
  EXPECT_EQ(read_file(out), "first\nsecond\n");
  std::remove(out.c_str());
}

// Every other end of a run: its status, and the one line on standard error, after the report's
// complete statements.
TEST(ProgramDeathTest, EachOtherEndHasItsOwnStatusAndMessage) {
  struct End {
    const char* what;
    void (*raise)();
    int status;
    const char* message;
  };
  const End ends[] = {
      {"a subscript out of range", [] { throw SubscriptRange("subscript range: test"); },
       driver::exit_condition,
       "^qorv-test: SUBSCRIPTRANGE condition raised: subscript range: test\n$"},
      {"out of memory", [] { throw std::bad_alloc(); }, driver::exit_error,
       "^qorv-test: error: out of memory\n$"},
      {"a logic error", [] { throw std::invalid_argument("edit item: test"); }, driver::exit_error,
       "^qorv-test: error: edit item: test\n$"},
      {"an exception of no standard type", [] { throw 7; }, driver::exit_error,
       "^qorv-test: error: an exception of unknown type\n$"},
      {"output that cannot be written", [] { throw driver::OutputFailure(ENOSPC); },
       driver::exit_output_failed,
       "^qorv-test: error: cannot write standard output: No space left on device\n$"},
  };
  static void (*raise)() = nullptr;
  // The process id in the name: the same test may run at once in another ctest entry.
  const std::string out =
      ::testing::TempDir() + "qorv_error_out_" + std::to_string(getpid()) + ".txt";
  for (const auto& end : ends) {
    SCOPED_TRACE(end.what);
    raise = end.raise;
    EXPECT_EXIT(
        {
          if (std::freopen(out.c_str(), "w", stdout) == nullptr) std::_Exit(99);
          std::exit(driver::run_with_default_handling([] {
            driver::SYSPRINT.open(driver::stdout_append);
            driver::SYSPRINT.put("first");
            raise();
          }));
        },
        ::testing::ExitedWithCode(end.status), end.message);
    EXPECT_EQ(read_file(out), "first\n");
  }
  std::remove(out.c_str());
}

}  // namespace
}  // namespace qorv
