/*
 * Formats the local wall-clock time as nine digits by way of a scratch buffer.
 */
#include "time_of_day.h"

#include <cstdio>
#include <cstring>
#include <ctime>

namespace qorv::driver {

TimeOfDay TIME_OF_DAY() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  char text[64];
  std::snprintf(text, sizeof text, "%02d%02d%02d%03d", local.tm_hour, local.tm_min, local.tm_sec,
                static_cast<int>(now.tv_nsec / 1000000));
  TimeOfDay time{};
  // Copies the nine digits only: the array has no room for snprintf's terminating null.
  std::memcpy(time.digits, text, sizeof time.digits);
  return time;
}

}  // namespace qorv::driver
