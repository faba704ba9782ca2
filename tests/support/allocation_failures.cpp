/*
 * Lists the settings to try on a command by first running it with a counting allocator in which
 * nothing fails.
 */
#include "allocation_failures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "run_command.h"

namespace qorv::support {

std::string failing_allocator() {
  return "LD_PRELOAD=" + quoted(QORV_FAILING_MALLOC) + " ASAN_OPTIONS=verify_asan_link_order=0 ";
}

std::vector<std::string> allocation_failures(const std::string& command) {
  // Named for this process: ctest runs the suites' tests in processes of their own, at once.
  const std::string count_file =
      ::testing::TempDir() + "qorv_allocations_made_" + std::to_string(getpid()) + ".txt";
  run_command("QORV_ALLOCATIONS=" + quoted(count_file) + ' ' + failing_allocator() + command);
  // A missing count file reads as empty text, which atoi turns into 0, and the check below reports
  // that.
  const int allocations = std::atoi(read_file(count_file).c_str());
  std::remove(count_file.c_str());
  EXPECT_GT(allocations, 0) << "the allocator was not preloaded";
  std::vector<std::string> settings{"", "QORV_FAIL_FROM=1 ", "QORV_FAIL_FROM=2 "};
  // Goes one past the count: 3 counted allocations give settings 1 to 4, the last beyond what the
  // counted run made.
  for (int i = 1; i <= allocations + 1; ++i) {
    settings.push_back("QORV_FAIL_ALLOCATION=" + std::to_string(i) + ' ');
  }
  return settings;
}

}  // namespace qorv::support
