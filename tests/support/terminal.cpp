/*
 * Runs a shell command in a forked child that writes to the slave side of a new pseudo-terminal
 * while the parent collects from the master. Unless it shares the terminal, standard error goes to
 * a temporary file, read back once the child is reaped.
 */
#include "terminal.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace qorv::support {

std::string no_terminal_reason() {
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0)
    return std::string("no pseudo-terminal can be opened here: ") + std::strerror(errno);
  close(master);
  close(slave);
  return "";
}

Finished run_on_terminal(const std::string& command, bool errors_too) {
  termios raw{};
  cfmakeraw(&raw);
  int master = -1, slave = -1;
  if (openpty(&master, &slave, nullptr, &raw, nullptr) != 0) return {-1, "", "openpty failed"};
  char dir[] = "/tmp/qorv-terminal-XXXXXX";
  if (mkdtemp(dir) == nullptr) {
    close(master);
    close(slave);
    return {-1, "", "mkdtemp failed"};
  }
  const std::string err = std::string(dir) + "/err";
  const pid_t child = fork();
  if (child == 0) {
    close(master);
    const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // _exit skips the flush of stdio buffers that fork copied from the parent, which would
    // otherwise be written twice.
    if (err_fd < 0 || dup2(slave, STDOUT_FILENO) < 0 ||
        dup2(errors_too ? slave : err_fd, STDERR_FILENO) < 0)
      _exit(127);
    close(slave);
    close(err_fd);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // Were the parent's slave left open, the loop below would wait forever after the child ends.
  close(slave);
  std::string out;
  // The master reads what the terminal holds, then fails (EIO) once no process has it open.
  for (char buffer[4096];;) {
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n > 0)
      out.append(buffer, static_cast<std::size_t>(n));
    else if (n == 0 || errno != EINTR)
      break;
  }
  int status = 0;
  // Wait only after draining, as a child blocked on a full terminal never exits. A failed fork or
  // death by signal reports -1.
  const bool waited = child > 0 && waitpid(child, &status, 0) == child;
  close(master);
  Finished finished{waited && WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, read_file(err)};
  std::remove(err.c_str());
  rmdir(dir);
  return finished;
}

}  // namespace qorv::support
