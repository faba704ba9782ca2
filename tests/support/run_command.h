// Runs a shell command line and collects what it printed and how it ended.
#pragma once

#include <string>

namespace qorv::support {

struct Finished {
  int exit_status;  // -1 when the command did not exit normally
  std::string out;
  std::string err;
};

// Runs command with the shell; its standard output and standard error are collected unless the
// command line redirects them itself.
Finished run_command(const std::string& command);

// The whole content of a file; an empty string when it cannot be read.
std::string read_file(const std::string& path);

// Single-quotes text for the shell.
std::string quoted(const std::string& text);

}  // namespace qorv::support
