// The program's exit table when standard output cannot be written, under every allocation failure:
// status 1 and one line naming the write's own error, whatever memory is left.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "allocation_failures.h"
#include "conditions.h"
#include "run_command.h"

namespace qorv {
namespace {

using support::quoted;
using support::read_file;
using support::run_command;

const std::string program = quoted(QORV_PROGRAM);
const std::string preload = support::failing_allocator();

std::vector<std::string> allocation_failures() { return support::allocation_failures(program); }

struct BrokenOutput {
  const char* what;
  std::string command;  // runs the program, given the allocator's settings before it
  int error;            // the errno the one line names
};

void expect_output_failure(const BrokenOutput& output, const std::string& settings) {
  SCOPED_TRACE(std::string(output.what) + ", " + settings);
  const auto run = run_command(output.command);
  EXPECT_EQ(run.exit_status, driver::exit_output_failed) << run.err;
  EXPECT_EQ(run.err, std::string("qorv-test: error: cannot write standard output: ") +
                         std::strerror(output.error) + '\n');
}

TEST(BrokenOutput, EndsWithStatusOneAndTheWritesOwnErrorUnderEveryAllocationFailure) {
  for (const std::string& settings : allocation_failures()) {
    const std::string run = settings + preload + program;
    const BrokenOutput outputs[] = {
        {"a full device", run + " >/dev/full", ENOSPC},
        {"standard output closed", run + " >&-", EBADF},
        {"standard output read-only", run + " 1</dev/null", EBADF},
    };
    for (const auto& output : outputs) expect_output_failure(output, settings);
  }
}

// The pipe's reader is gone before the program starts; with SIGPIPE ignored, as the program then
// inherits it, the write fails with EPIPE. The shell is started here, its standard output the pipe.
TEST(BrokenOutput, APipeWithNoReaderAndSigpipeIgnored) {
  const std::string err_file =
      ::testing::TempDir() + "qorv_broken_pipe_err_" + std::to_string(getpid()) + ".txt";
  for (const std::string& settings : allocation_failures()) {
    SCOPED_TRACE(settings);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    const std::string command = settings + preload + "exec " + program + " 2>" + quoted(err_file);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::signal(SIGPIPE, SIG_IGN);
      dup2(ends[1], STDOUT_FILENO);
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(ends[1]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == driver::exit_output_failed) << status;
    EXPECT_EQ(read_file(err_file), std::string("qorv-test: error: cannot write standard output: ") +
                                       std::strerror(EPIPE) + '\n');
  }
  std::remove(err_file.c_str());
}

// A file size limit below the report's size: the program is not killed by SIGXFSZ but fails the
// write, and the file holds the report's first bytes as far as the limit let them through (the
// banner's: the same in every run).
TEST(BrokenOutput, AFileSizeLimitIsAWriteFailure) {
  const std::string file =
      ::testing::TempDir() + "qorv_size_limited_" + std::to_string(getpid()) + ".txt";
  const std::string head = read_file(QORV_GOLDEN_REPORT);
  ASSERT_FALSE(head.empty());
  for (const std::string& settings : allocation_failures()) {
    expect_output_failure(
        {"a file size limit",
         "(ulimit -f 1 && " + settings + preload + "exec " + program + " >" + quoted(file) + ')',
         EFBIG},
        settings);
    const std::string written = read_file(file);
    EXPECT_LE(written.size(), 1024u);
    EXPECT_EQ(written.substr(0, head.size()), head.substr(0, written.size()));
  }
  std::remove(file.c_str());
}

}  // namespace
}  // namespace qorv
