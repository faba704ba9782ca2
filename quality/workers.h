// Runs tasks in child processes, a few at a time. The battery keeps its settings and the generator
// under test in globals, and RAN1, RAN2 and RAN3 keep one hidden state per process, so a process
// of its own is the only safe unit of parallel work.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace qorv::quality {

struct TaskOutcome {
  bool ok = false;      // the task returned and its process exited normally
  std::string output;   // what the task returned
  std::string failure;  // otherwise, how its process ended
  double seconds = 0.0;
};

struct TaskEvents {
  std::function<void(std::size_t task)> started;
  std::function<void(std::size_t task, const TaskOutcome&)> finished;
};

// Runs task(i) for each i of order, in that order, each in a forked child, at most parallel at a
// time, and returns the outcomes indexed by task number (size: the largest number in order + 1).
// The child's standard output is sent to standard error so that only the parent writes stdout.
std::vector<TaskOutcome> run_in_children(const std::vector<std::size_t>& order, unsigned parallel,
                                         const std::function<std::string(std::size_t)>& task,
                                         const TaskEvents& events);

}  // namespace qorv::quality
