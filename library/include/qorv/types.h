/// \file
/// \brief qorv's basic types, shared by the procedures (`<qorv/library.h>`) and the engines
/// (`<qorv/engines.h>`): the integer and real kinds, a generator entry, the two conditions a routine
/// raises, and MOD.
#pragma once

#include <cstdint>
#include <stdexcept>

/// Everything of the library, but the detail namespace, which is no promise to users.
namespace qorv {

/// Every seed, bound, index and counter: a 32-bit two's-complement integer.
using Integer = std::int32_t;
/// Every deviate, datum and moment: IEEE binary32.
using Real = float;

/// A generator entry: takes the seed variable by reference and returns the next deviate. RAN1,
/// RAN2 and RAN3 are generator entries.
using GeneratorEntry = Real (*)(Integer& seed);

/// The condition FIXEDOVERFLOW: raised when checked 32-bit integer arithmetic leaves the range of
/// Integer.
class FixedOverflow : public std::overflow_error {
 public:
  using std::overflow_error::overflow_error;
};

/// The condition SUBSCRIPTRANGE: raised when a shuffle-table index falls outside the table. No
/// seed or saved state that the engines accept can cause it.
class SubscriptRange : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

/// The remainder of x by m in 0 .. m - 1, for m > 0, whatever the sign of x: MOD(-1, 10) is 9.
constexpr Integer MOD(Integer x, Integer m) {
  const Integer r = x % m;
  return r < 0 ? r + m : r;
}

}  // namespace qorv
