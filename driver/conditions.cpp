#include "conditions.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

#include <qorv/library.h>

#include "print_stream.h"

namespace qorv::driver {
namespace {

constexpr const char* program = "qorv-test";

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

}  // namespace

int run_with_default_handling(void (*procedure)()) {
  try {
    procedure();
    return 0;
  } catch (const OutputFailure& failure) {
    return report_output_failure(failure.error());
  } catch (...) {
    // Every statement already ended its line, so flushing keeps exactly the complete statements.
    if (std::fflush(stdout) != 0) report_output_failure(errno);
    try {
      throw;
    } catch (const FixedOverflow& condition) {
      return report("FIXEDOVERFLOW condition raised", condition.what(), exit_condition);
    } catch (const SubscriptRange& condition) {
      return report("SUBSCRIPTRANGE condition raised", condition.what(), exit_condition);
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
