#include "driver/time_of_day.h"

#include <cstdio>
#include <ctime>

namespace qorv::driver {

std::string TIME_OF_DAY() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  char digits[64];
  std::snprintf(digits, sizeof digits, "%02d%02d%02d%03d", local.tm_hour, local.tm_min,
                local.tm_sec, static_cast<int>(now.tv_nsec / 1000000));
  return digits;
}

}  // namespace qorv::driver
