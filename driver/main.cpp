// The program's start-up: the command line is not read, and TEST's return ends the run with
// status 0.
#include "conditions.h"
#include "print_stream.h"
#include "test.h"

int main() {
  qorv::driver::buffer_standard_output_statically();
  return qorv::driver::run_with_default_handling(qorv::driver::TEST);
}
