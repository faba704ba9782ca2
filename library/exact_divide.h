// The binary32 quotient of a Real by an Integer, rounded once from the exact quotient.
#pragma once

#include <cmath>

#include "library.h"

namespace qorv {

// Up to 2^24, n is an exact float and the float division rounds once. Beyond, the correctly
// rounded double quotient q may land exactly on a midpoint between two floats that the exact
// quotient only approaches (it never equals one), and rounding q again would then go the wrong
// way half the time. The residual x - q * n, exact in double for a correctly rounded quotient,
// says on which side of q the exact quotient lies.
inline Real divide_exactly(Real x, Integer n) {
  if (n >= -(1 << 24) && n <= (1 << 24)) return x / static_cast<Real>(n);
  const double dn = n;
  double q = x / dn;
  const auto f = static_cast<Real>(q);
  const Real g = std::nextafter(f, q > f ? INFINITY : -INFINITY);  // the float beyond q
  const double residual = std::fma(-q, dn, static_cast<double>(x));
  if (residual != 0 && q == (static_cast<double>(f) + g) / 2) {
    const bool exact_is_above = (residual > 0) == (n > 0);
    q = std::nextafter(q, exact_is_above ? INFINITY : -INFINITY);
  }
  return static_cast<Real>(q);
}

}  // namespace qorv
