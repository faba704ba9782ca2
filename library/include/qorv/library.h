// qorv: classic uniform random-number generators and the moments of an array, in single precision.
//
// Every value these routines return is fixed to the last bit: each stored intermediate is rounded
// to binary32 exactly where the algorithm says, on any conforming compiler and CPU. Seeds and
// results are passed by reference: a generator reads and writes its caller's seed variable, and
// FMOMENT writes its six results into the caller's variables.
//
// Thread safety: RAN1, RAN2 and RAN3 each keep one hidden state for the whole process, so calls to
// the same generator must not overlap. FMOMENT and MOD keep no state and are safe to call from any
// thread. For independent streams, one per thread or several in one, use the engines of
// <qorv/engines.h>.
//
// Failures are conditions, raised as the exceptions of <qorv/types.h>; control never returns to the
// raising statement. A program that does not catch them ends there.
#pragma once

#include <qorv/types.h>

namespace qorv {

// A one-dimensional array of Reals with its bounds: element j (lower <= j < lower + extent) is
// first[(j - lower) * stride].
struct RealArray {
  const Real* first;
  Integer lower;
  Integer extent;
  Integer stride = 1;
};

// Mean, average deviation, standard deviation, variance, skewness and (excess) kurtosis of data.
// The bound arithmetic and loop indices are checked: bounds that reach past the ends of Integer
// raise FixedOverflow, before any element is read. Then:
//   - a negative extent throws std::invalid_argument, a caller's error rather than a condition,
//     and leaves the results untouched;
//   - an empty array gives NaN for every result;
//   - one element gives what the arithmetic gives: the mean is the element, the average deviation
//     0, and the variance 0 / 0, so the variance, standard deviation, skewness and kurtosis NaN.
// The sums are single-precision IEEE arithmetic: data large enough to overflow them (near 1e13,
// say, or FLT_MAX) gives infinities and NaN as that arithmetic does.
void FMOMENT(const RealArray& data, Real& mean, Real& avgdev, Real& stddev, Real& variance,
             Real& skewness, Real& kurtosis);

// Uniform deviates from 0 to 1. A negative seed, or the first call of the process, (re)initialises
// the generator's state from the seed.
//
// RAN1: three congruential generators, two joined into one fraction, shuffled through 97 slots.
//   Initialisation sets the seed to 1; the seed is otherwise not read. It can return exactly 1.0.
// RAN2: one congruential generator shuffled through 97 slots. The congruential state lives in the
//   caller's seed, which is in 0 .. 714024 after every call. The result is in [0, 1).
// RAN3: a subtractive generator of 55 integers modulo 10^9. Initialisation sets the seed to 1;
//   seeds s and -s give the same sequence; seed -2147483648 raises FixedOverflow, and a call whose
//   initialisation raised leaves RAN3 uninitialised, whatever it had drawn before, so that the next
//   call initialises again from its own seed. It can return exactly 1.0.
Real RAN1(Integer& seed);
Real RAN2(Integer& seed);
Real RAN3(Integer& seed);

}  // namespace qorv
