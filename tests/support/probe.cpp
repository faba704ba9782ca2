/*
 * Runs the generator program in a new process and turns a nonzero exit into an exception.
 */
#include "probe.h"

#include <stdexcept>

#include "run_command.h"

namespace qorv::support {

std::string probe(const std::string& calls) {
  // calls stays unquoted so that the shell splits it into arguments.
  const Finished finished = run_command(quoted(QORV_PROBE) + ' ' + calls);
  if (finished.exit_status != 0) {
    throw std::runtime_error("generator_probe " + calls + " failed: " + finished.err);
  }
  return finished.out.substr(0, finished.out.find('\n'));
}

}  // namespace qorv::support
