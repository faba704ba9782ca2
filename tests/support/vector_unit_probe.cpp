// Prints the vector units this processor runs, preferred first, one a line: the units ctest runs
// the suites under, through QORV_VECTOR_UNIT. With --running, the one unit this process runs.
#include <cstdio>
#include <string_view>

#include <qorv/engines.h>

#include "vector_unit.h"

int main(int argc, char** argv) {
  if (argc == 2 && std::string_view(argv[1]) == "--running") {
    const std::string_view running = qorv::vector_unit();
    std::printf("%.*s\n", static_cast<int>(running.size()), running.data());
    return 0;
  }
  if (argc != 1) return 64;
  for (const auto& unit : qorv::detail::vector_units())
    if (unit.runs()) std::printf("%.*s\n", static_cast<int>(unit.name.size()), unit.name.data());
  return 0;
}
