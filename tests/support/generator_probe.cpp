// Calls one generator in a fresh process: generator_probe RANk SEED... makes one call per SEED
// argument, first setting the seed variable to it ("=" leaves the variable as the last call left
// it), and prints each result to 9 significant digits (enough to tell binary32 values apart) with
// the seed after the call. A call that raises a condition prints the condition's name instead, and
// the calls go on, as for a caller that catches it.
#include <qorv/library.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine_list.h"

int main(int argc, char** argv) {
  using namespace qorv;
  if (argc < 2) return 64;
  const std::string_view name = argv[1];
  GeneratorEntry generator = nullptr;
  for_each_engine([&]<class Engine>() {
    if (name == procedure_name<Engine>()) generator = EngineTraits<Engine>::procedure;
  });
  if (generator == nullptr) return 64;
  Integer seed = 0;
  for (int i = 2; i < argc; ++i) {
    if (std::string_view(argv[i]) != "=")
      seed = static_cast<Integer>(std::strtol(argv[i], nullptr, 10));
    if (i > 2) std::printf(" ");
    try {
      const Real x = generator(seed);
      std::printf("%.9g %d", static_cast<double>(x), seed);
    } catch (const FixedOverflow&) {
      std::printf("FixedOverflow");
    } catch (const SubscriptRange&) {
      std::printf("SubscriptRange");
    }
  }
  std::printf("\n");
  return 0;
}
