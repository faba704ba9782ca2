// RAN1's seeds and the cycles of its triple (g1, g2, g3): which cycle each seed's stream runs on,
// where on it, how close two seeds on one cycle come, and the closest pair checked by running.
//
// Places and cycles: ran1_places.h.
// Exit status 0 when the seeded states are all different and the closest pair meets as computed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <numeric>
#include <vector>

#include <qorv/detail/ran1.h>
#include <qorv/engines.h>

#include "engine_fields.h"
#include "number_theory.h"
#include "ran1_places.h"
#include "seeds.h"

namespace {

namespace ran1 = qorv::detail::ran1;
using streams::OnCycle, streams::remainder, streams::ran1_seed_of;

}  // namespace

int main() {
  const streams::Ran1Places cycles;
  const std::int64_t L = cycles.triple_period(), classes = ran1::generator1.modulus;

  // The seeded g1 is the remainder stepped 99 times, a one-to-one map: different remainders give
  // different states.
  std::vector<bool> seen(static_cast<std::size_t>(classes));
  std::int64_t distinct = 0;
  std::vector<OnCycle> seeded;
  std::map<std::int64_t, std::vector<std::int64_t>> places;  // cycle -> remainders on it
  for (std::int64_t v = 0; v < classes; ++v) {
    const qorv::Ran1 engine(ran1_seed_of(v));
    const auto g1 = static_cast<std::size_t>(qorv::detail::fields_of(engine).g1);
    distinct += !seen[g1];
    seen[g1] = true;
    seeded.push_back(cycles.triple(engine));
    places[seeded.back().cycle].push_back(v);
  }
  std::printf("seed remainders: %lld; different seeded states: %lld\n",
              static_cast<long long>(classes), static_cast<long long>(distinct));
  std::map<std::size_t, int> sizes;
  for (const auto& [cycle, on] : places) ++sizes[on.size()];
  std::printf("triple cycles of length L = %lld that seeded states lie on: %zu\n",
              static_cast<long long>(L), places.size());
  std::int64_t ordered_pairs = 0;
  for (const auto& [size, count] : sizes) {
    std::printf("  %d cycles with %zu seed remainders each\n", count, size);
    ordered_pairs += count * static_cast<std::int64_t>(size * (size - 1));
  }
  const std::int64_t all_pairs = classes * (classes - 1),
                     common = std::gcd(ordered_pairs, all_pairs);
  std::printf("two different remainders share a cycle with probability %lld/%lld\n",
              static_cast<long long>(ordered_pairs / common),
              static_cast<long long>(all_pairs / common));

  // Lags along each cycle: the smallest, and each seed's nearest neighbour.
  std::int64_t smallest = L, behind = 0, ahead = 0, at_smallest = 0;
  std::vector<std::int64_t> nearest;
  for (auto& cycle : places) {
    // A name of its own: clang 14 lets no lambda capture a structured binding.
    auto& on = cycle.second;
    const auto at = [&](std::size_t i) { return seeded[static_cast<std::size_t>(on[i])].place; };
    std::sort(on.begin(), on.end(), [&](auto x, auto y) {
      return seeded[static_cast<std::size_t>(x)].place < seeded[static_cast<std::size_t>(y)].place;
    });
    for (std::size_t i = 0; i < on.size() && on.size() > 1; ++i) {
      const std::size_t next = (i + 1) % on.size(), previous = (i + on.size() - 1) % on.size();
      const std::int64_t to_next = remainder(at(next) - at(i), L);
      nearest.push_back(std::min(to_next, remainder(at(i) - at(previous), L)));
      if (to_next < smallest) {
        smallest = to_next;
        behind = on[i];
        ahead = on[next];
        at_smallest = 0;
      }
      at_smallest += to_next == smallest;
    }
  }
  std::sort(nearest.begin(), nearest.end());
  std::printf(
      "lag to the nearest other seed on the cycle: median %lld, least %lld (%lld pairs), most %lld "
      "draws\n",
      static_cast<long long>(nearest[nearest.size() / 2]), static_cast<long long>(nearest.front()),
      static_cast<long long>(at_smallest), static_cast<long long>(nearest.back()));

  for (const qorv::Integer seed : {-1, -2, -3, -7, -8}) {
    const auto& s = seeded[static_cast<std::size_t>(streams::ran1_remainder(seed))];
    std::printf("seed %d: cycle %lld\n", seed, static_cast<long long>(s.cycle));
  }

  // The closest pair, by running: the one behind reaches the other's triple after the lag, and
  // their whole states agree once every slot the lag left different has been refilled.
  qorv::Ran1 front(ran1_seed_of(ahead)), back(ran1_seed_of(behind));
  back.discard(static_cast<unsigned long long>(smallest));
  const auto tf = qorv::detail::fields_of(front), tb = qorv::detail::fields_of(back);
  const bool same_triple = tf.g1 == tb.g1 && tf.g2 == tb.g2 && tf.g3 == tb.g3;
  long long refilled = -1;
  for (long long k = 0; k < 1000000 && refilled < 0; ++k) {
    if (front == back) refilled = k;
    front();
    back();
  }
  int differ = 0;
  for (int k = 0; k < 1000000; ++k) differ += front() != back();
  std::printf(
      "closest: seed %d after %lld draws has the triple of seed %d (%s), and after %lld + %lld "
      "draws its whole state after %lld; of the next 10^6 deviates %d differ\n",
      ran1_seed_of(behind), static_cast<long long>(smallest), ran1_seed_of(ahead),
      same_triple ? "the same" : "NOT THE SAME", static_cast<long long>(smallest), refilled,
      refilled, differ);
  return distinct == classes && same_triple && refilled >= 0 && differ == 0 ? 0 : 1;
}
