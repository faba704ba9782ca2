// Consecutive deviates (u_n, u_n+1) of each generator, kept where u_n falls in a strip 40 of
// RAN2's levels wide at 0.5, so that a scatter of them shows any grid or lattice: RAN2's 714025
// levels are 40 columns there, while floats near 0.5 are 2^-24 apart, about 940 to the strip. The
// pairs go to standard output, one data set per generator for gnuplot (its index), with a comment
// line of counts before each; exits 0 when RAN2's pairs fall on exactly 40 levels.
#include <cstdio>
#include <set>

#include <qorv/engines.h>

namespace {

constexpr double strip_start = 0.5;
constexpr double strip_width = 40.0 / 714025.0;
constexpr long long draws = 30000000;

// Prints the pairs of engine's next draws whose first lies in the strip; returns how many distinct
// first values there were. By reference and copied: g++ notes an old ABI change at every function
// that takes a value as aligned as Ran1.
template <class Engine>
std::size_t print_pairs(const char* name, const Engine& start) {
  Engine engine = start;
  std::set<float> levels;
  std::printf("# %s, seed -1: pairs (u_n, u_n+1) with u_n in [%g, %g) among %lld draws\n", name,
              strip_start, strip_start + strip_width, draws);
  float previous = engine();
  long long kept = 0;
  for (long long i = 1; i < draws; ++i) {
    const float next = engine();
    if (previous >= strip_start && previous < strip_start + strip_width) {
      std::printf("%.9g %.9g\n", static_cast<double>(previous), static_cast<double>(next));
      levels.insert(previous);
      ++kept;
    }
    previous = next;
  }
  std::printf("# %s: %lld pairs, %zu distinct u_n\n\n\n", name, kept, levels.size());
  return levels.size();
}

}  // namespace

int main() {
  print_pairs("RAN1", qorv::Ran1(-1));
  const std::size_t ran2_levels = print_pairs("RAN2", qorv::Ran2(-1));
  print_pairs("RAN3", qorv::Ran3(-1));
  return ran2_levels == 40 ? 0 : 1;
}
