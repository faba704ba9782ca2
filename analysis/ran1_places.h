// Where a RAN1 state lies on the cycles its congruential generators make together. A generator's
// place counts its steps from 0 (congruential_cycle.h); after t draws the places are p1 + t,
// p2 + t, p3 + t, so a state's cycle is read off the differences of its places, and its place on
// that cycle is the t that the Chinese remainder theorem gives.
#pragma once

#include <cstdint>
#include <numeric>

#include <qorv/detail/ran1.h>
#include <qorv/engines.h>

#include "congruential_cycle.h"
#include "engine_fields.h"
#include "number_theory.h"

namespace streams {

struct OnCycle {
  std::int64_t cycle, place;
};

class Ran1Places {
 public:
  // The pair (g1, g2), which makes the table values, runs on one of gcd(m1, m2) cycles of
  // lcm(m1, m2): the cycle is p2 - p1 mod gcd(m1, m2), the place the t with t = p1 (mod m1),
  // t = p2 - cycle (mod m2).
  OnCycle pair(qorv::Integer g1, qorv::Integer g2) const {
    const std::int64_t p1 = first_.place(g1), p2 = second_.place(g2), r = remainder(p2 - p1, g12_);
    return {r, combine({p1, m1_}, {remainder(p2 - r, m2_), m2_}).value().value};
  }
  OnCycle pair(const qorv::Ran1& engine) const {
    const auto f = qorv::detail::fields_of(engine);
    return pair(f.g1, f.g2);
  }
  std::int64_t pair_period() const { return std::lcm(m1_, m2_); }
  std::int64_t pair_cycles() const { return g12_; }

  // The triple (g1, g2, g3): its cycle is (p1 - p2 mod gcd(m1, m2), p1 - p3 mod gcd(m1, m3)), and
  // its place, modulo L = lcm(m1, m2, m3), the t with t = p1 (mod m1), t = p2 - r2 (mod m2),
  // t = p3 - r3 (mod m3) for the cycle's offsets r2, r3.
  OnCycle triple(const qorv::Ran1& engine) const {
    const auto f = qorv::detail::fields_of(engine);
    const std::int64_t p1 = first_.place(f.g1), p2 = second_.place(f.g2), p3 = third_.place(f.g3);
    const std::int64_t r2 = remainder(p2 - p1, g12_), r3 = remainder(p3 - p1, g13_);
    const std::int64_t cycle = remainder(p1 - p2, g12_) * g13_ + remainder(p1 - p3, g13_);
    const auto place = combine(combine({p1, m1_}, {remainder(p2 - r2, m2_), m2_}).value(),
                               {remainder(p3 - r3, m3_), m3_});
    return {cycle, place.value().value};
  }
  std::int64_t triple_period() const { return std::lcm(std::lcm(m1_, m2_), m3_); }

  const CongruentialCycle& first() const { return first_; }
  const CongruentialCycle& second() const { return second_; }

 private:
  CongruentialCycle first_{qorv::detail::ran1::generator1}, second_{qorv::detail::ran1::generator2},
      third_{qorv::detail::ran1::generator3};
  std::int64_t m1_ = first_.period(), m2_ = second_.period(), m3_ = third_.period();
  std::int64_t g12_ = std::gcd(m1_, m2_), g13_ = std::gcd(m1_, m3_);
};

}  // namespace streams
