/*
 * Sorts a p-value into a verdict, outermost band first, and gives each verdict its printed name.
 */
#include "verdict.h"

#include <cmath>

namespace qorv::quality {

Verdict judge(double p) {
  // NaN compares false with both limits, so without its own test it would come out as passed.
  if (std::isnan(p) || p < fail_threshold || p > 1.0 - fail_threshold) return Verdict::failed;
  if (p < weak_threshold || p > 1.0 - weak_threshold) return Verdict::weak;
  return Verdict::passed;
}

const char* verdict_name(Verdict verdict) {
  switch (verdict) {
    case Verdict::passed:
      return "PASSED";
    case Verdict::weak:
      return "WEAK";
    case Verdict::failed:
      return "FAILED";
  }
  return "?";
}

}  // namespace qorv::quality
