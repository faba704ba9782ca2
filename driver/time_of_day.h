#pragma once

#include <string>

namespace qorv::driver {

// The local time of day as nine digits HHMMSSmmm, the milliseconds truncated.
std::string TIME_OF_DAY();

}  // namespace qorv::driver
