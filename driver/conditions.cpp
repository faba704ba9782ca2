#include "driver/conditions.h"

#include <cstdio>
#include <exception>

#include <qorv/library.h>

#include "driver/print_stream.h"

namespace qorv::driver {
namespace {

constexpr const char* program = "qorv-test";

int report(const char* what, const char* message, int status) {
  std::fprintf(stderr, "%s: %s: %s\n", program, what, message);
  return status;
}

}  // namespace

int run_with_default_handling(void (*procedure)()) {
  try {
    procedure();
    return 0;
  } catch (const OutputFailure& failure) {
    return report("error", failure.what(), exit_output_failed);
  } catch (...) {
    // Every statement already ended its line, so flushing keeps exactly the complete statements.
    if (std::fflush(stdout) != 0) {
      report("error", "cannot write standard output", exit_output_failed);
    }
    try {
      throw;
    } catch (const FixedOverflow& condition) {
      return report("FIXEDOVERFLOW condition raised", condition.what(), exit_condition);
    } catch (const SubscriptRange& condition) {
      return report("SUBSCRIPTRANGE condition raised", condition.what(), exit_condition);
    } catch (const std::exception& error) {
      return report("error", error.what(), exit_condition);
    }
  }
}

}  // namespace qorv::driver
