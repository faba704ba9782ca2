#include "conditions.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include <qorv/library.h>

#include "print_stream.h"

namespace qorv::driver {
namespace {

constexpr const char* program = "qorv-test";

const char* raised(Condition kind) {
  return kind == Condition::fixed_overflow ? "FIXEDOVERFLOW condition raised"
                                           : "SUBSCRIPTRANGE condition raised";
}

// Unbuffered, standard error formats on the stack: reporting needs no memory.
int report(const char* what, const char* message, int status) {
  std::fprintf(stderr, "%s: %s: %s\n", program, what, message);
  return status;
}

int report_output_failure(int error) {
  std::fprintf(stderr, "%s: error: cannot write standard output: %s\n", program,
               std::strerror(error));
  return exit_output_failed;
}

// Standard output failed: the run ends here, reporting the write's own errno. No exception is
// thrown, since the memory for one may be what is missing.
[[noreturn]] void end_on_output_failure(int error) { std::_Exit(report_output_failure(error)); }

// Every statement already ended its line, so flushing keeps exactly the complete statements. When
// that fails, the output's failure is what ends the run.
void keep_complete_statements() {
  if (std::fflush(stdout) != 0) end_on_output_failure(errno);
}

std::terminate_handler default_terminate = nullptr;

// The C++ runtime terminates without an exception when it cannot allocate one being thrown: a
// condition whose raise the library noted, or any other error, which a shortage of memory is then.
[[noreturn]] void end_without_an_exception() {
  if (std::current_exception() != nullptr) default_terminate();
  keep_complete_statements();
  if (const PendingCondition* condition = condition_being_raised()) {
    std::_Exit(report(raised(condition->kind), condition->what, exit_condition));
  }
  std::_Exit(report("error", "out of memory", exit_error));
}

}  // namespace

int run_with_default_handling(void (*procedure)()) {
  SYSPRINT.on_failure(end_on_output_failure);
  // A write past the file size limit then fails with EFBIG, like any other failed write.
  std::signal(SIGXFSZ, SIG_IGN);
  default_terminate = std::set_terminate(end_without_an_exception);
  try {
    procedure();
    return 0;
  } catch (const OutputFailure& failure) {
    return report_output_failure(failure.error());
  } catch (...) {
    keep_complete_statements();
    try {
      throw;
    } catch (const FixedOverflow& condition) {
      return report(raised(Condition::fixed_overflow), condition.what(), exit_condition);
    } catch (const SubscriptRange& condition) {
      return report(raised(Condition::subscript_range), condition.what(), exit_condition);
    } catch (const std::bad_alloc&) {
      return report("error", "out of memory", exit_error);
    } catch (const std::exception& error) {
      return report("error", error.what(), exit_error);
    } catch (...) {
      return report("error", "an exception of unknown type", exit_error);
    }
  }
}

}  // namespace qorv::driver
