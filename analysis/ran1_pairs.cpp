// RAN1's table values come from the pair (g1, g2) alone, which runs on one of
// gcd(m1, m2) = 8 cycles of lcm(m1, m2). Two seeds whose pairs share a cycle fill their tables
// with the same values, one lagging the other; the third generator hands them out in a different
// order. This prints the pair cycles the seeds use and the lags, then follows two such seeds, each
// table slot known by the pair it was made from, and measures how far apart in draws they hand out
// the same value. Every value handed out is checked against the engine's deviate. Seconds to a
// minute; exit status 0 when the model and the engine agree.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <unordered_map>
#include <utility>
#include <vector>

#include <qorv/detail/ran1.h>
#include <qorv/engines.h>

#include "engine_fields.h"
#include "number_theory.h"
#include "progress.h"
#include "ran1_places.h"
#include "seeds.h"

namespace {

namespace ran1 = qorv::detail::ran1;
using streams::remainder;

const streams::Ran1Places places;
const streams::CongruentialCycle &first = places.first(), &second = places.second();
const std::int64_t m1 = first.period(), m2 = second.period();
const std::int64_t pair_period = places.pair_period();

streams::OnCycle locate(qorv::Integer seed) { return places.pair(qorv::Ran1(seed)); }

// RAN1 with each slot holding the pair it was made from, g1 * m2 + g2, beside the engine it
// follows. Seeding filled the slots in order, each with the next pair, the last with the current
// one: stepping back gives the pairs of the others.
class PairModel {
 public:
  explicit PairModel(qorv::Integer seed) : engine_(seed) {
    const auto f = qorv::detail::fields_of(engine_);
    const std::int64_t p1 = first.place(f.g1), p2 = second.place(f.g2);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      const auto back = static_cast<std::int64_t>(slots_.size() - 1 - i);
      slots_[i] = pair(first.value(p1 - back), second.value(p2 - back));
    }
  }

  // The engine draws; the model follows it into the slot its new g3 picks, which the draw
  // refilled from its new (g1, g2).
  std::int64_t draw() {
    const qorv::Real deviate = engine_();
    const auto f = qorv::detail::fields_of(engine_);
    std::int64_t& slot = slots_[static_cast<std::size_t>(ran1::generator3.slot(f.g3))];
    const std::int64_t drawn = slot;
    slot = pair(f.g1, f.g2);
    if (deviate != ran1::fraction(static_cast<qorv::Integer>(drawn / m2),
                                  static_cast<qorv::Integer>(drawn % m2))) {
      std::printf("the model and the engine differ\n");
      std::exit(1);
    }
    return drawn;
  }

  std::int64_t pair_now() const {
    const auto f = qorv::detail::fields_of(engine_);
    return pair(f.g1, f.g2);
  }

 private:
  static std::int64_t pair(qorv::Integer g1, qorv::Integer g2) {
    return std::int64_t{g1} * m2 + g2;
  }

  qorv::Ran1 engine_;
  std::array<std::int64_t, 97> slots_{};
};

// Seed x and seed y, y behind by lag: after the lag and a short settling, n draws of each; for each
// value y hands out that x handed out too, how many draws apart.
void displacement(qorv::Integer x, qorv::Integer y, std::int64_t lag) {
  PairModel ahead(x), behind(y);
  for (std::int64_t t = 0; t < lag; ++t) behind.draw();
  const bool aligned = ahead.pair_now() == behind.pair_now();
  for (int t = 0; t < 1000; ++t) {
    ahead.draw();
    behind.draw();
  }
  const int n = 2000000;
  std::unordered_map<std::int64_t, int> when;
  std::vector<std::int64_t> from_behind(n);
  for (int t = 0; t < n; ++t) {
    when.emplace(ahead.draw(), t);
    from_behind[static_cast<std::size_t>(t)] = behind.draw();
  }
  std::vector<int> apart;
  int same_draw = 0;
  for (int t = 0; t < n; ++t) {
    const auto found = when.find(from_behind[static_cast<std::size_t>(t)]);
    if (found == when.end()) continue;
    apart.push_back(std::abs(found->second - t));
    same_draw += found->second == t;
  }
  std::sort(apart.begin(), apart.end());
  const auto at = [&](std::size_t per_10000) { return apart[apart.size() * per_10000 / 10000]; };
  std::printf(
      "seeds %d and %d, %d behind by %lld (pairs %s after it), then 1000 draws: of the next %d "
      "values, %zu handed out by both, %d (%.2f %%) at the same draw; draws apart: median %d, "
      "99 %% within %d, 99.99 %% within %d\n",
      x, y, y, static_cast<long long>(lag), aligned ? "equal" : "NOT EQUAL", n, apart.size(),
      same_draw, 100.0 * same_draw / n, at(5000), at(9900), at(9999));
}

}  // namespace

int main() {
  std::map<std::int64_t, std::vector<std::pair<std::int64_t, qorv::Integer>>> cycles;
  const std::int64_t classes = m1;
  {
    progress::Progress progress("qorv-stream-ran1-pairs", static_cast<double>(classes));
    for (std::int64_t v = 0; v < classes; ++v) {
      const qorv::Integer seed = streams::ran1_seed_of(v);
      const auto on = locate(seed);
      cycles[on.cycle].push_back({on.place, seed});
      progress.add(1);
    }
  }
  std::printf("pair cycles of length lcm(m1, m2) = %lld: %lld, of which the seeded states use %zu,",
              static_cast<long long>(pair_period), static_cast<long long>(places.pair_cycles()),
              cycles.size());
  for (const auto& [cycle, on] : cycles) std::printf(" %zu", on.size());
  std::printf(" seed remainders each\n");

  for (const auto& [x, y] : {std::pair{-1, -2}, {-1, -3}, {-1, -9}, {-7, -8}}) {
    const auto a = locate(x), b = locate(y);
    if (a.cycle == b.cycle)  // each is behind the other, the two ways round the cycle
      std::printf("seeds %d, %d: one pair cycle; %d behind by %lld draws, %d behind by %lld\n", x,
                  y, x, static_cast<long long>(remainder(b.place - a.place, pair_period)), y,
                  static_cast<long long>(remainder(a.place - b.place, pair_period)));
    else
      std::printf("seeds %d, %d: different pair cycles\n", x, y);
  }

  displacement(-1, -9, remainder(locate(-1).place - locate(-9).place, pair_period));
  return 0;
}
