// PASSED / WEAK / FAILED for a test's final p-value, as the battery's own front end judges it.
#pragma once

namespace qorv::quality {

enum class Verdict { passed, weak, failed };

// The battery's default thresholds, applied at both ends (a p-value too close to 1 is as suspect as
// one too close to 0: the output fits the test's model better than chance would).
inline constexpr double weak_threshold = 0.005;
inline constexpr double fail_threshold = 0.000001;

// A NaN p-value (a test that could not evaluate the output at all) is FAILED.
Verdict judge(double p);
const char* verdict_name(Verdict verdict);

}  // namespace qorv::quality
