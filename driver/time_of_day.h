#pragma once

#include <string_view>

namespace qorv::driver {

// A time of day as nine digits HHMMSSmmm, held in place.
struct TimeOfDay {
  char digits[9];
  operator std::string_view() const noexcept { return {digits, sizeof digits}; }
};

// The local time of day, the milliseconds truncated. Local time is what the C library makes of TZ
// and /etc/localtime.
TimeOfDay TIME_OF_DAY();

}  // namespace qorv::driver
