// The program's default handling of what ends a run early.
#pragma once

namespace qorv::driver {

inline constexpr int exit_output_failed = 1;  // standard output could not be written
inline constexpr int exit_condition = 2;      // a condition ended the run

// Runs procedure and returns the exit status: 0 when it returns. A condition it raises (or any
// other error) leaves the report as written up to its last complete statement, writes one line
// to standard error and gives exit_condition; a failure to write standard output gives
// exit_output_failed.
int run_with_default_handling(void (*procedure)());

}  // namespace qorv::driver
