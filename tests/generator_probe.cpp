// Calls one generator in a fresh process: generator_probe RANk SEED... makes one call per SEED
// argument, first setting the seed variable to it ("=" leaves the variable as the last call left
// it), and prints each result to 9 significant digits (enough to tell binary32 values apart) with
// the seed after the call. A raised condition is printed by name and ends the calls.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <qorv/library.h>

int main(int argc, char** argv) {
  using namespace qorv;
  if (argc < 2) return 64;
  const std::string_view name = argv[1];
  const GeneratorEntry generator = name == "RAN1"   ? RAN1
                                   : name == "RAN2" ? RAN2
                                   : name == "RAN3" ? RAN3
                                                    : nullptr;
  if (generator == nullptr) return 64;
  Integer seed = 0;
  try {
    for (int i = 2; i < argc; ++i) {
      if (std::string_view(argv[i]) != "=")
        seed = static_cast<Integer>(std::strtol(argv[i], nullptr, 10));
      const Real x = generator(seed);
      std::printf("%s%.9g %d", i > 2 ? " " : "", static_cast<double>(x), seed);
    }
  } catch (const FixedOverflow&) {
    std::printf("FixedOverflow");
  } catch (const SubscriptRange&) {
    std::printf("SubscriptRange");
  }
  std::printf("\n");
  return 0;
}
