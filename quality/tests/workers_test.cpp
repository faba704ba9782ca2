// The process pool: every task in a process of its own, outcomes back in task order, and a task
// that dies takes nothing else with it.
#include "workers.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <stdexcept>

namespace qorv::quality {
namespace {

TEST(Workers, OutcomesComeBackByTaskAndFailuresStayWithTheirTask) {
  // Start order differs from task numbering, so an outcome filed by start position would show:
  // task 4 starts first, yet its 16 must be in outcomes[4].
  const std::vector<std::size_t> order = {4, 0, 2, 1, 3};
  std::vector<std::size_t> started;
  std::vector<std::size_t> finished;
  TaskEvents events;
  // These must run in the calling process, since a push made in a child would change only that
  // child's copy of the vectors.
  events.started = [&](std::size_t task) { started.push_back(task); };
  events.finished = [&](std::size_t task, const TaskOutcome&) { finished.push_back(task); };

  const auto outcomes = run_in_children(
      order, 2,
      [](std::size_t task) -> std::string {
        // Abort ends the child by SIGABRT, whereas the exception below must surface as an ordinary
        // exit with status 1.
        if (task == 2) std::abort();
        if (task == 3) throw std::runtime_error("task three gives up");
        return std::to_string(::getpid()) + " " + std::to_string(task * task);
      },
      events);

  ASSERT_EQ(outcomes.size(), 5U);
  std::set<std::string> pids;
  for (std::size_t task : {0U, 1U, 4U}) {
    SCOPED_TRACE(task);
    ASSERT_TRUE(outcomes[task].ok) << outcomes[task].failure;
    const std::string& out = outcomes[task].output;
    const std::string pid = out.substr(0, out.find(' '));
    EXPECT_NE(pid, std::to_string(::getpid()));
    pids.insert(pid);
    EXPECT_EQ(out.substr(out.find(' ') + 1), std::to_string(task * task));
  }
  EXPECT_EQ(pids.size(), 3U);
  EXPECT_FALSE(outcomes[2].ok);
  EXPECT_NE(outcomes[2].failure.find("signal"), std::string::npos) << outcomes[2].failure;
  EXPECT_FALSE(outcomes[3].ok);
  EXPECT_EQ(outcomes[3].failure, "exited with status 1");
  EXPECT_EQ(started, order);
  // With two tasks running at once the finishing order can vary, so only the set of tasks is
  // compared, not their sequence.
  EXPECT_EQ(std::set<std::size_t>(finished.begin(), finished.end()).size(), 5U);
}

}  // namespace
}  // namespace qorv::quality
