// Prints the vector units this process may run (the processor runs them, QORV_VECTOR_UNIT_MAX
// allows them), preferred first, one a line: the units ctest runs the suites under, through
// QORV_VECTOR_UNIT. With --running, the one unit this process runs, then a bulk draw of each engine
// that has one, which must not choose (or complain) again.
#include <cstdio>
#include <string_view>
#include <vector>

#include <qorv/engines.h>

#include "vector_unit.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--running") {
    const std::string_view running = qorv::vector_unit();
    std::printf("%.*s\n", static_cast<int>(running.size()), running.data());
    std::vector<qorv::Real> values(1000);
    qorv::Ran1().generate(values.begin(), values.end());
    qorv::Ran3().generate(values.begin(), values.end());
    return 0;
  }
  if (argc != 1) return 64;
  for (const auto& unit : qorv::detail::vector_units())
    if (qorv::detail::may_run(unit))
      std::printf("%.*s\n", static_cast<int>(unit.name.size()), unit.name.data());
  return 0;
}
