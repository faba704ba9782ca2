// A program with qorv-test's start-up and default handling, whose run ends after two statements:
//   condition_program overflow    RAN3's initialisation raises FixedOverflow
//   condition_program subscript   a draw outside [0, 1] raises SubscriptRange in TEST_RAN
//   condition_program error       an edit item too wide for its field, an error of no condition
#include <cstdint>
#include <string_view>

#include <qorv/library.h>

#include "conditions.h"
#include "print_stream.h"
#include "test.h"

namespace {

std::string_view end;

void two_statements_then_the_end() {
  using qorv::driver::SYSPRINT;
  SYSPRINT.open(qorv::driver::stdout_append);
  SYSPRINT.put("first");
  SYSPRINT.put("second");
  if (end == "overflow") {
    qorv::Integer seed = INT32_MIN;
    qorv::RAN3(seed);
  } else if (end == "subscript") {
    qorv::driver::TEST_RAN([](qorv::Integer&) { return qorv::Real{2}; }, "OUTSIDE");
  } else {
    SYSPRINT.put(qorv::driver::edit_F(7, 200));
  }
  SYSPRINT.put("never");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 64;
  end = argv[1];
  qorv::driver::buffer_standard_output_statically();
  return qorv::driver::run_with_default_handling(two_statements_then_the_end);
}
