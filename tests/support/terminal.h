// Runs a shell command line with its standard output on a pseudo-terminal, as an interactive
// user's is: the C library then buffers it by lines.
#pragma once

#include <string>

#include "run_command.h"

namespace qorv::support {

// What the command wrote to the terminal (raw: no '\r' added to a '\n'), what it wrote to standard
// error, and how it ended. Its standard input is the caller's. With errors_too, standard error is
// the terminal as well, and out holds both.
Finished run_on_terminal(const std::string& command, bool errors_too = false);

// Empty where a pseudo-terminal can be opened, else why not: a machine without one (a container
// without /dev/pts, or out of descriptors) cannot run a terminal test, which is no fault of qorv's.
std::string no_terminal_reason();

}  // namespace qorv::support
