// The local time by the C library's time zone rules (TZ, /etc/localtime).
#include <ctime>

#include "platform/native/local_clock.h"

namespace talvex {

LocalTimeFields localFieldsOf(int64_t secondsSince1970) {
  const auto second = static_cast<std::time_t>(secondsSince1970);
  std::tm local{};
  localtime_r(&second, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
          local.tm_hour,        local.tm_min,     local.tm_sec};
}

}  // namespace talvex
