// Two RAN2 seeds, once their congruential sequences are aligned, refill their tables with the
// same value at every draw; this checks whether their whole states then come to agree, over
// 100 cycles of 714025 draws, and counts the draws at which they hand out the same value. Seconds;
// exit status 0 when the alignment holds.
#include <cstdint>
#include <cstdio>
#include <utility>

#include <qorv/detail/ran2.h>
#include <qorv/engines.h>

#include "congruential_cycle.h"
#include "ran2_alignment.h"

int main() {
  const streams::CongruentialCycle cycle(qorv::detail::ran2::generator);
  const std::int64_t limit = 100 * cycle.period();
  for (const auto& [first, second] :
       {std::pair{-1, -2}, {-1, -3}, {-7, -8}, {-1, -1000}, {-12345, -54321}}) {
    qorv::Ran2 one(first), other(second);
    const std::int64_t lag = streams::lag(cycle, other, one);
    one.discard(static_cast<unsigned long long>(lag));
    if (one.congruential() != other.congruential()) {
      std::printf("seeds %d, %d: the alignment failed\n", first, second);
      return 1;
    }
    std::int64_t met = -1, same_value = 0;
    for (std::int64_t t = 0; t < limit && met < 0; ++t) {
      if (one == other) met = t;
      same_value += one.next_integer() == other.next_integer();
    }
    if (met >= 0)
      std::printf("seeds %d, %d: %d behind by %lld draws; whole states meet %lld draws after\n",
                  first, second, first, static_cast<long long>(lag), static_cast<long long>(met));
    else
      std::printf(
          "seeds %d, %d: %d behind by %lld draws; whole states do not meet within %lld draws "
          "after; the same value at %lld of them, 1 in %.0f\n",
          first, second, first, static_cast<long long>(lag), static_cast<long long>(limit),
          static_cast<long long>(same_value),
          static_cast<double>(limit) / static_cast<double>(same_value));
  }
  return 0;
}
