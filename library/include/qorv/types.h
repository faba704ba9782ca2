// qorv's basic types, shared by the procedures (<qorv/library.h>) and the engines
// (<qorv/engines.h>): the integer and real kinds, a generator entry, the two conditions a routine
// raises, and MOD.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace qorv {

using Integer = std::int32_t;  // every seed, bound, index and counter
using Real = float;            // IEEE binary32

// A generator entry: takes the seed variable by reference and returns the next deviate.
using GeneratorEntry = Real (*)(Integer& seed);

// Raised when checked 32-bit integer arithmetic leaves the range of Integer.
class FixedOverflow : public std::overflow_error {
 public:
  using std::overflow_error::overflow_error;
};

// Raised when a shuffle-table index falls outside the table.
class SubscriptRange : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

// The remainder of x by m in 0 .. m-1, for m > 0.
constexpr Integer MOD(Integer x, Integer m) {
  const Integer r = x % m;
  return r < 0 ? r + m : r;
}

}  // namespace qorv
