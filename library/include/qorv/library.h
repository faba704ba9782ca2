/// \file
/// \brief The procedures RAN1, RAN2, RAN3 and FMOMENT: classic uniform random-number generators and
/// the moments of an array, in single precision.
///
/// Every value these routines return is fixed to the last bit: each stored intermediate is rounded
/// to binary32 exactly where the algorithm says, on any conforming compiler and CPU. Seeds and
/// results are passed by reference: a generator reads and writes its caller's seed variable, and
/// FMOMENT writes its six results into the caller's variables.
///
/// Which generator for what: RAN3 where statistics matter; RAN1 and RAN2 to reproduce results made
/// with them (RAN1 fails most of the statistical battery, RAN2 has only 714025 values). See
/// docs/quality.md.
///
/// Thread safety: RAN1, RAN2 and RAN3 each keep one hidden state for the whole process, so calls to
/// the same generator must not overlap. FMOMENT and MOD keep no state and are safe to call from any
/// thread. For a state per thread, use the engines of `<qorv/engines.h>`. Different seeds do not
/// give independent streams, for any of the three generators: split one stream into blocks instead
/// (Ran3::discard jumps to any draw), as docs/streams.md shows.
///
/// Failures are conditions, raised as the exceptions of `<qorv/types.h>`; control never returns to
/// the raising statement. A program that does not catch them ends there.
#pragma once

#include <qorv/detail/cxx20.h>  // first: it stops an older standard at once

#include <qorv/detail/export.h>
#include <qorv/types.h>

namespace qorv {

/// A one-dimensional array of Reals with its bounds: element j (lower <= j < lower + extent) is
/// first[(j - lower) * stride].
///
/// \code
/// const qorv::Real data[] = {1, 2, 3, 4, 5};
/// const qorv::RealArray array{data, -10, 5};  // elements -10 .. -6
/// \endcode
struct RealArray {
  const Real* first;   ///< element lower
  Integer lower;       ///< the first element's index
  Integer extent;      ///< how many elements
  Integer stride = 1;  ///< the distance between consecutive elements in memory, in Reals
};

/// Mean, average deviation, standard deviation, variance, skewness and (excess) kurtosis of data.
///
/// The bound arithmetic and loop indices are checked. Then:
///   - an empty array gives NaN for every result;
///   - one element gives what the arithmetic gives: the mean is the element, the average deviation
///     0, and the variance 0 / 0, so the variance, standard deviation, skewness and kurtosis NaN.
///
/// The results are the running sums, and the mean is read back from its variable, so results that
/// share one variable see each read and write in the algorithm's order; distinct variables give
/// the moments.
///
/// The sums are single-precision IEEE arithmetic: data large enough to overflow them (near 1e13,
/// say, or FLT_MAX) gives infinities and NaN as that arithmetic does.
///
/// \code
/// const qorv::Real data[] = {1, 2, 3, 4, 5};
/// qorv::Real mean, avgdev, stddev, variance, skewness, kurtosis;
/// qorv::FMOMENT({data, 1, 5}, mean, avgdev, stddev, variance, skewness, kurtosis);  // mean 3
/// \endcode
///
/// \param data the array and its bounds
/// \param[out] mean, avgdev, stddev, variance, skewness, kurtosis the six results
/// \throws FixedOverflow bounds that reach past the ends of Integer, before any element is read
/// \throws std::invalid_argument a negative extent, a caller's error rather than a condition; the
///   results are left untouched
QORV_API void FMOMENT(const RealArray& data, Real& mean, Real& avgdev, Real& stddev, Real& variance,
                      Real& skewness, Real& kurtosis);

/// A uniform deviate from 0 to 1, which can be exactly 1.0 (about once in 3.6 * 10^7 draws): three
/// congruential generators, two joined into one fraction, shuffled through 97 slots. A negative
/// seed, or the first call of the process, (re)initialises the state from the seed and sets the
/// seed to 1; the seed is otherwise not read. Only to reproduce results made with it: it fails most
/// of the statistical battery (docs/quality.md).
///
/// \code
/// qorv::Integer seed = -7;  // negative: (re)initialise from it
/// const float u = qorv::RAN1(seed);
/// \endcode
///
/// \param[in,out] seed a negative value to initialise; set to 1 when it does
/// \throws SubscriptRange a shuffle index outside the table, which no seed causes
QORV_API Real RAN1(Integer& seed);

/// A uniform deviate in [0, 1), one of 714025 values: one congruential generator shuffled through
/// 97 slots. A negative seed, or the first call of the process, (re)initialises the state from the
/// seed. The congruential state lives in the caller's seed, which is in 0 .. 714024 after every
/// call. Each value comes about once per 714025 calls, which long streams show (docs/quality.md).
///
/// \param[in,out] seed a negative value to initialise; the congruential state after every call
/// \throws SubscriptRange a shuffle index outside the table, which no seed causes
QORV_API Real RAN2(Integer& seed);

/// A uniform deviate from 0 to 1, which can be exactly 1.0 (once in 10^9 draws): a subtractive
/// generator of 55 integers modulo 10^9, the one to use where statistics matter. A negative seed,
/// or the first call of the process, (re)initialises the state from the seed and sets the seed to
/// 1; the seed is otherwise not read. Seeds s and -s give the same sequence.
///
/// \param[in,out] seed a negative value to initialise; set to 1 when it does
/// \throws FixedOverflow seed -2147483648: that call leaves RAN3 uninitialised, whatever it had
///   drawn before, so that the next call initialises again from its own seed
QORV_API Real RAN3(Integer& seed);

}  // namespace qorv
