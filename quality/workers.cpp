/*
 * Forks one child per task and collects the string each task returns through a pipe. The parent
 * loop starts children up to the limit, polls the read ends of their pipes, appends what arrives,
 * and at end of file reaps the child, which frees its slot for the next task. The exit status
 * decides success, so a child that dies halfway through its output is reported as failed and the
 * part already read is dropped.
 */
#include "workers.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>
#include <system_error>

namespace qorv::quality {
namespace {

using Clock = std::chrono::steady_clock;

// fd is the read end of the child's pipe, closed by reap; output gathers what has been read so
// far.
struct Child {
  pid_t pid;
  int fd;
  std::size_t task;
  Clock::time_point start;
  std::string output;
};

[[noreturn]] void throw_errno(const char* what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// A pipe may take only part of the data, so each pass drops what was written and goes on with the
// rest.
bool write_all(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The child's whole life. _exit, not exit: the parent's atexit work and buffers are not the
// child's to run or flush.
[[noreturn]] void be_child(int fd, std::size_t task,
                           const std::function<std::string(std::size_t)>& work) {
  ::dup2(STDERR_FILENO, STDOUT_FILENO);
  // Failure until the whole result is written: an exception or a broken pipe leaves it at 1.
  int status = 1;
  try {
    if (write_all(fd, work(task))) status = 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "qorv-quality: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "qorv-quality: unknown failure\n");
  }
  // _exit does not flush stdio, so what the task printed must go out here.
  std::fflush(nullptr);
  ::_exit(status);
}

Child spawn(std::size_t task, const std::function<std::string(std::size_t)>& work) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) throw_errno("pipe");
  std::fflush(nullptr);  // or the child would inherit, and write again, what is still buffered
  const pid_t pid = ::fork();
  if (pid < 0) throw_errno("fork");
  if (pid == 0) {
    ::close(fds[0]);
    be_child(fds[1], task, work);
  }
  ::close(fds[1]);
  // The parent's write end is closed by now: while it stayed open, read could not report end of
  // file.
  return {pid, fds[0], task, Clock::now(), {}};
}

std::string describe_exit(int status) {
  if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) {
    const char* name = ::strsignal(WTERMSIG(status));
    return std::string("killed by signal ") +
           (name != nullptr ? name : std::to_string(WTERMSIG(status)));
  }
  return "ended with status " + std::to_string(status);
}

TaskOutcome reap(Child& child) {
  ::close(child.fd);
  int status = 0;
  while (::waitpid(child.pid, &status, 0) < 0) {
    if (errno != EINTR) throw_errno("waitpid");
  }
  TaskOutcome outcome;
  outcome.seconds = std::chrono::duration<double>(Clock::now() - child.start).count();
  outcome.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (outcome.ok) {
    outcome.output = std::move(child.output);
  } else {
    outcome.failure = describe_exit(status);
  }
  return outcome;
}

}  // namespace

std::vector<TaskOutcome> run_in_children(const std::vector<std::size_t>& order, unsigned parallel,
                                         const std::function<std::string(std::size_t)>& task,
                                         const TaskEvents& events) {
  std::size_t count = 0;
  // Order {4, 1} gives count 5; entries 0, 2 and 3 then keep their default outcome, not ok.
  for (std::size_t i : order) count = std::max(count, i + 1);
  std::vector<TaskOutcome> outcomes(count);
  if (parallel == 0) parallel = 1;

  std::vector<Child> running;
  std::size_t next = 0;
  while (next < order.size() || !running.empty()) {
    while (next < order.size() && running.size() < parallel) {
      running.push_back(spawn(order[next], task));
      if (events.started) events.started(order[next]);
      ++next;
    }
    // Rebuilt each round so that fds[i] belongs to running[i].
    std::vector<pollfd> fds;
    for (const Child& child : running) fds.push_back({child.fd, POLLIN, 0});
    if (::poll(fds.data(), fds.size(), -1) < 0) {
      if (errno == EINTR) continue;
      throw_errno("poll");
    }
    // Backwards, because erasing entry i shifts only the later ones, already visited, and the
    // lower indices still match fds.
    for (std::size_t i = running.size(); i-- > 0;) {
      if (fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = ::read(running[i].fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) {
        running[i].output.append(buffer, static_cast<std::size_t>(n));
        continue;
      }
      // End of file or a read error. The task number is copied first, since erase destroys the
      // entry.
      const std::size_t done = running[i].task;
      outcomes[done] = reap(running[i]);
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
      if (events.finished) events.finished(done, outcomes[done]);
    }
  }
  return outcomes;
}

}  // namespace qorv::quality
