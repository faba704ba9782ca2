// Two RAN2 seeds, aligned on their congruential sequences and well past their start: over one
// cycle of 714025 draws, how many values both hand out, how many draws apart (along the cycle),
// and at how many draws they hand out the same value. A second or so.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include <qorv/detail/ran2.h>
#include <qorv/engines.h>

#include "congruential_cycle.h"
#include "ran2_alignment.h"

int main() {
  const streams::CongruentialCycle cycle(qorv::detail::ran2::generator);
  const std::int64_t n = cycle.period();
  for (const auto& [first, second] : {std::pair{-1, -2}, {-7, -8}, {-12345, -54321}}) {
    qorv::Ran2 one(first), other(second);
    const std::int64_t lag = streams::lag(cycle, other, one);
    one.discard(static_cast<unsigned long long>(lag + 10 * n));
    other.discard(static_cast<unsigned long long>(10 * n));
    // The draw at which each value was handed out (the last time, if twice), or -1.
    std::vector<std::int64_t> when_one(static_cast<std::size_t>(n), -1), when_other(when_one);
    std::int64_t same_draw = 0;
    for (std::int64_t t = 0; t < n; ++t) {
      const qorv::Integer a = one.next_integer(), b = other.next_integer();
      when_one[static_cast<std::size_t>(a)] = t;
      when_other[static_cast<std::size_t>(b)] = t;
      same_draw += a == b;
    }
    std::vector<std::int64_t> apart;
    for (std::size_t v = 0; v < when_one.size(); ++v) {
      if (when_one[v] < 0 || when_other[v] < 0) continue;
      const std::int64_t d = std::llabs(when_one[v] - when_other[v]);
      apart.push_back(std::min(d, n - d));
    }
    std::sort(apart.begin(), apart.end());
    std::printf(
        "seeds %d, %d (%d behind by %lld), 10 cycles in, over one cycle: %zu values handed out by "
        "both, draws apart: median %lld, 99 %% within %lld, all within %lld; the same value at "
        "the same draw %lld times, 1 in %.0f\n",
        first, second, first, static_cast<long long>(lag), apart.size(),
        static_cast<long long>(apart[apart.size() / 2]),
        static_cast<long long>(apart[apart.size() * 99 / 100]),
        static_cast<long long>(apart.back()), static_cast<long long>(same_draw),
        static_cast<double>(n) / static_cast<double>(same_draw));
  }
  return 0;
}
