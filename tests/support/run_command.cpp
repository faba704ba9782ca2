/*
 * Runs a command line through the shell, with its output collected in two files of a fresh
 * temporary directory.
 */
#include "run_command.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qorv::support {

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::string quoted(const std::string& text) {
  std::string q = "'";
  // A single quote cannot stand inside single quotes, so each one closes the string, adds an
  // escaped quote and opens it again: it's becomes 'it'\''s'.
  for (const char c : text) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

Finished run_command(const std::string& command) {
  char dir[] = "/tmp/qorv-run-XXXXXX";
  if (mkdtemp(dir) == nullptr) return {-1, "", "mkdtemp failed"};
  const std::string out = std::string(dir) + "/out", err = std::string(dir) + "/err";
  // The braces let the command's own redirections override the collecting ones.
  const int raw = std::system(("{ " + command + " ; } >" + out + " 2>" + err).c_str());
  Finished finished{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(out), read_file(err)};
  // The files go first, after they are read, because rmdir removes only an empty directory.
  std::remove(out.c_str());
  std::remove(err.c_str());
  rmdir(dir);
  return finished;
}

}  // namespace qorv::support
