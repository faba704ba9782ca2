// The C++ engine list's names, one a line, for check.cmake to compare with the other interfaces.
#include <cstdio>
#include <string_view>

#include "engine_list.h"

int main() {
  qorv::for_each_engine([]<class Engine>() {
    const std::string_view name = qorv::EngineTraits<Engine>::name;
    std::printf("%.*s\n", static_cast<int>(name.size()), name.data());
  });
  return 0;
}
