// RAN1's seeds and the cycles of its triple (g1, g2, g3): which cycle each seed's stream runs on,
// where on it, how close two seeds on one cycle come, and the closest pair checked by running.
//
// A generator's place counts its steps from 0 (congruential_cycle.h). After t draws the places are
// (p1 + t, p2 + t, p3 + t), so a triple's cycle is read off (p1 - p2 mod gcd(m1, m2),
// p1 - p3 mod gcd(m1, m3)), and its place on that cycle, modulo L = lcm(m1, m2, m3), is the t
// with t = p1 (mod m1), t = p2 - r2 (mod m2), t = p3 - r3 (mod m3) for the cycle's offsets r2, r3.
// Exit status 0 when the seeded states are all different and the closest pair meets as computed.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <numeric>
#include <vector>

#include <qorv/detail/ran1.h>
#include <qorv/engines.h>

#include "congruential_cycle.h"
#include "number_theory.h"
#include "state_line.h"

namespace {

namespace ran1 = qorv::detail::ran1;
using streams::remainder;

struct OnCycle {
  std::int64_t cycle, place;
};

class TripleCycles {
 public:
  OnCycle locate(const streams::Triple& t) const {
    const std::int64_t p1 = first_.place(t.g1), p2 = second_.place(t.g2), p3 = third_.place(t.g3);
    const std::int64_t r2 = remainder(p2 - p1, g12_), r3 = remainder(p3 - p1, g13_);
    const std::int64_t cycle = remainder(p1 - p2, g12_) * g13_ + remainder(p1 - p3, g13_);
    const auto place =
        streams::combine(streams::combine({p1, m1_}, {remainder(p2 - r2, m2_), m2_}).value(),
                         {remainder(p3 - r3, m3_), m3_});
    return {cycle, place.value().value};
  }

  std::int64_t period() const { return std::lcm(std::lcm(m1_, m2_), m3_); }

 private:
  streams::CongruentialCycle first_{ran1::generator1}, second_{ran1::generator2},
      third_{ran1::generator3};
  std::int64_t m1_ = first_.period(), m2_ = second_.period(), m3_ = third_.period();
  std::int64_t g12_ = std::gcd(m1_, m2_), g13_ = std::gcd(m1_, m3_);
};

// The seed whose remainder (54773 - seed) mod 259200 is v: all negative, as RAN1 asks.
qorv::Integer seed_of(std::int64_t v) {
  return static_cast<qorv::Integer>(ran1::generator1.increment - ran1::generator1.modulus - v);
}

}  // namespace

int main() {
  const TripleCycles cycles;
  const std::int64_t L = cycles.period(), classes = ran1::generator1.modulus;

  // The seeded g1 is the remainder stepped 99 times, a one-to-one map: different remainders give
  // different states.
  std::vector<bool> seen(static_cast<std::size_t>(classes));
  std::int64_t distinct = 0;
  std::vector<OnCycle> seeded;
  std::map<std::int64_t, std::vector<std::int64_t>> places;  // cycle -> remainders on it
  for (std::int64_t v = 0; v < classes; ++v) {
    const auto t = streams::triple(qorv::Ran1(seed_of(v)));
    distinct += !seen[static_cast<std::size_t>(t.g1)];
    seen[static_cast<std::size_t>(t.g1)] = true;
    seeded.push_back(cycles.locate(t));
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
    const auto& s = seeded[static_cast<std::size_t>(
        remainder(std::int64_t{ran1::generator1.increment} - seed, classes))];
    std::printf("seed %d: cycle %lld\n", seed, static_cast<long long>(s.cycle));
  }

  // The closest pair, by running: the one behind reaches the other's triple after the lag, and
  // their whole states agree once every slot the lag left different has been refilled.
  qorv::Ran1 front(seed_of(ahead)), back(seed_of(behind));
  back.discard(static_cast<unsigned long long>(smallest));
  const auto tf = streams::triple(front), tb = streams::triple(back);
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
      seed_of(behind), static_cast<long long>(smallest), seed_of(ahead),
      same_triple ? "the same" : "NOT THE SAME", static_cast<long long>(smallest), refilled,
      refilled, differ);
  return distinct == classes && same_triple && refilled >= 0 && differ == 0 ? 0 : 1;
}
