// A congruential generator of full period as its one cycle: the place of each value, counted in
// steps from 0, and the value at each place. Places turn questions about states (which come first,
// how far apart) into arithmetic modulo the period.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include <qorv/detail/congruential.h>

#include "number_theory.h"

namespace streams {

class CongruentialCycle {
 public:
  explicit CongruentialCycle(const qorv::detail::Congruential& generator)
      : period_(generator.modulus),
        place_(static_cast<std::size_t>(generator.modulus), -1),
        value_(place_.size()) {
    qorv::Integer x = 0;
    for (std::int64_t t = 0; t < period(); ++t) {
      if (place_[index(x)] >= 0) throw std::logic_error("the generator has no full period");
      place_[index(x)] = t;
      value_[static_cast<std::size_t>(t)] = x;
      x = generator.step(x);
    }
  }

  std::int64_t period() const { return period_; }

  // Steps from 0 to x, for x in 0 .. m-1.
  std::int64_t place(qorv::Integer x) const { return place_[index(x)]; }
  // The value t steps from 0, for any t: the cycle repeats.
  qorv::Integer value(std::int64_t t) const {
    return value_[static_cast<std::size_t>(remainder(t, period_))];
  }

 private:
  static std::size_t index(qorv::Integer x) { return static_cast<std::size_t>(x); }

  std::int64_t period_;
  std::vector<std::int64_t> place_;
  std::vector<qorv::Integer> value_;
};

}  // namespace streams
