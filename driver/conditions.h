// The program's default handling of what ends a run early.
#pragma once

namespace qorv::driver {

inline constexpr int exit_output_failed = 1;  // standard output could not be written
inline constexpr int exit_condition = 2;      // a condition ended the run
inline constexpr int exit_error = 3;          // another error ended the run (out of memory, say)

// Runs procedure and returns the exit status: 0 when it returns. Anything else it raises leaves the
// report as written up to its last complete statement and writes one line to standard error: a
// condition (FixedOverflow, SubscriptRange) gives exit_condition, any other error exit_error.
// SYSPRINT's failure to write standard output (a file size limit included: SIGXFSZ is ignored),
// or the failure to write out the complete statements after another end, ends the process there
// with exit_output_failed and one line naming the write's error. None of
// these ends needs memory: where the C++ runtime cannot allocate an exception being thrown, the
// run still ends with the status and line of what was being thrown, a condition or else an error.
int run_with_default_handling(void (*procedure)());

}  // namespace qorv::driver
