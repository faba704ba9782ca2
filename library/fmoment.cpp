#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <qorv/detail/checked.h>
#include <qorv/library.h>

#include "exact_divide.h"

// Excess precision would move the rounding points this routine promises.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must round to binary32 at every step");

namespace qorv {
namespace {

namespace checked = detail::checked;

// The algorithm, written once. It runs either on the caller's own variables (when they may alias
// each other or the data, which the algorithm's reads and writes then make visible) or on locals
// that the compiler keeps in registers.
[[gnu::always_inline]] inline void moments(const RealArray& data, Integer n, Real& mean,
                                           Real& avgdev, Real& stddev, Real& variance,
                                           Real& skewness, Real& kurtosis) {
  // Each loop runs j = lower .. upper as i = j - lower = 0 .. n-1, element j being
  // first[i * stride], so that no index arithmetic is checked per element; stride 1, the common
  // case, has a loop of its own, whose loads the compiler can combine.
  const Real* const first = data.first;
  const std::ptrdiff_t stride = data.stride;
  const auto for_each_element = [&](auto&& visit) {
    if (stride == 1) {
      for (std::ptrdiff_t i = 0; i < n; ++i) visit(first[i]);
    } else {
      for (std::ptrdiff_t i = 0; i < n; ++i) visit(first[i * stride]);
    }
  };

  Real s = 0;
  for_each_element([&](Real x) { s = s + x; });
  mean = detail::divide_exactly(s, n);

  avgdev = 0;
  variance = 0;
  skewness = 0;
  kurtosis = 0;
  for_each_element([&](Real x) {
    const Real d = x - mean;
    avgdev = std::fabs(d) + avgdev;
    Real p = d * d;
    variance = variance + p;
    p = p * d;
    skewness = skewness + p;
    p = p * d;
    kurtosis = kurtosis + p;
  });
  avgdev = detail::divide_exactly(avgdev, n);
  variance = detail::divide_exactly(variance, checked::sub(n, 1));
  stddev = std::sqrt(variance);
  if (variance == 0) {
    skewness = 0;
    kurtosis = 0;
  } else {
    // Each reads its caller's variable only when its own result is formed: variance is read
    // after skewness is stored, which shows when the two are one variable.
    const double sd = stddev;
    skewness = static_cast<Real>(skewness / (sd * sd * sd * n));
    const double var = variance;
    kurtosis = static_cast<Real>(kurtosis / (var * var * n) - 3.0);
  }
}

}  // namespace

void FMOMENT(const RealArray& data, Real& mean, Real& avgdev, Real& stddev, Real& variance,
             Real& skewness, Real& kurtosis) {
  // The bounds first, in checked integers, before any address is formed from them.
  const Integer upper = checked::add(checked::sub(data.extent, 1), data.lower);
  const Integer n = checked::add(checked::sub(upper, data.lower), 1);
  if (n < 0) throw std::invalid_argument("FMOMENT: negative extent");
  if (n == 0) {
    mean = avgdev = stddev = variance = skewness = kurtosis =
        std::numeric_limits<Real>::quiet_NaN();
    return;
  }
  // Stepping j past upper overflows only when upper is the largest Integer. The first loop only
  // reads, so raising before it is raising where its last increment would, without the reads.
  if (upper == INT32_MAX) checked::add(upper, 1);

  const Real* results[] = {&mean, &avgdev, &stddev, &variance, &skewness, &kurtosis};
  bool aliased = false;
  for (std::size_t i = 0; i < 6; ++i) {
    for (std::size_t k = i + 1; k < 6; ++k) aliased = aliased || results[i] == results[k];
  }
  // Conservatively, any result inside the span of the elements counts as aliasing the data. The
  // span is measured in addresses as integers: bounds the data does not have must not form a
  // pointer past its ends here (the loops then read what the caller promised is there).
  const auto address = [](const Real* p) { return reinterpret_cast<std::uintptr_t>(p); };
  // |n - 1| and |stride| are below 2^31, so the offset in elements fits 63 bits; in bytes it may
  // not, and then the span reaches every address.
  const std::int64_t last = static_cast<std::int64_t>(n - 1) * data.stride;
  const std::uint64_t reach = static_cast<std::uint64_t>(last < 0 ? -last : last);
  const std::uintptr_t base = address(data.first);
  std::uintptr_t lo = 0, hi = UINTPTR_MAX;
  if (reach <= UINTPTR_MAX / sizeof(Real)) {
    const auto bytes = static_cast<std::uintptr_t>(reach * sizeof(Real));
    if (last < 0) {
      lo = base >= bytes ? base - bytes : 0;
      hi = base;
    } else {
      lo = base;
      hi = base <= UINTPTR_MAX - bytes ? base + bytes : UINTPTR_MAX;
    }
  }
  for (const Real* r : results) aliased = aliased || (lo <= address(r) && address(r) <= hi);
  if (aliased) {
    moments(data, n, mean, avgdev, stddev, variance, skewness, kurtosis);
    return;
  }
  Real m, a, sd, v, sk, k;
  moments(data, n, m, a, sd, v, sk, k);
  mean = m;
  avgdev = a;
  stddev = sd;
  variance = v;
  skewness = sk;
  kurtosis = k;
}

}  // namespace qorv
