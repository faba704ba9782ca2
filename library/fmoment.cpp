#include <cfloat>
#include <cmath>
#include <cstddef>
#include <functional>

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
[[gnu::always_inline]] inline void moments(const RealArray& data, Real& mean, Real& avgdev,
                                           Real& stddev, Real& variance, Real& skewness,
                                           Real& kurtosis) {
  const Integer upper = checked::add(checked::sub(data.extent, 1), data.lower);
  const Integer n = checked::add(checked::sub(upper, data.lower), 1);
  // Each loop runs j = lower .. upper as i = j - lower = 0 .. n-1, element j being
  // first[i * stride], so that no index arithmetic is checked per element; stride 1, the common
  // case, has a loop of its own, whose loads the compiler can combine. Stepping j past upper
  // overflows only when upper is the largest Integer, and then raises where the first loop's last
  // increment would.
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
  if (n > 0 && upper == INT32_MAX) checked::add(upper, 1);
  mean = divide_exactly(s, n);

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
  avgdev = divide_exactly(avgdev, n);
  variance = divide_exactly(variance, checked::sub(n, 1));
  stddev = std::sqrt(variance);
  if (variance == 0) {
    skewness = 0;
    kurtosis = 0;
  } else {
    const double sd = stddev;
    const double var = variance;
    skewness = static_cast<Real>(skewness / (sd * sd * sd * n));
    kurtosis = static_cast<Real>(kurtosis / (var * var * n) - 3.0);
  }
}

}  // namespace

void FMOMENT(const RealArray& data, Real& mean, Real& avgdev, Real& stddev, Real& variance,
             Real& skewness, Real& kurtosis) {
  const Real* results[] = {&mean, &avgdev, &stddev, &variance, &skewness, &kurtosis};
  bool aliased = false;
  for (std::size_t i = 0; i < 6; ++i) {
    for (std::size_t k = i + 1; k < 6; ++k) aliased = aliased || results[i] == results[k];
  }
  if (data.extent > 0) {
    // Conservatively, any result inside the span of the elements counts as aliasing the data.
    const std::ptrdiff_t last = static_cast<std::ptrdiff_t>(data.extent - 1) * data.stride;
    const Real* lo = data.first + (last < 0 ? last : 0);
    const Real* hi = data.first + (last < 0 ? 0 : last);
    for (const Real* r : results) {
      aliased = aliased || (std::less_equal<>{}(lo, r) && std::less_equal<>{}(r, hi));
    }
  }
  if (aliased) {
    moments(data, mean, avgdev, stddev, variance, skewness, kurtosis);
    return;
  }
  Real m, a, sd, v, sk, k;
  moments(data, m, a, sd, v, sk, k);
  mean = m;
  avgdev = a;
  stddev = sd;
  variance = v;
  skewness = sk;
  kurtosis = k;
}

}  // namespace qorv
