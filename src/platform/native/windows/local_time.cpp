// The local time by the time zone Windows is set to. SystemTimeToTzSpecificLocalTime applies the
// zone's present daylight-saving rules, right for the clock's own moment (now); its Ex variant,
// which knows earlier years' rules too, is missing from Wine, where the tests run.
#include <windows.h>

#include "platform/native/local_clock.h"
#include "platform/native/windows_file_time.h"

namespace talvex {

LocalTimeFields localFieldsOf(int64_t secondsSince1970) {
  const auto ticks = static_cast<uint64_t>(fileTimeTicksOf(secondsSince1970));
  FILETIME fileTime{};
  fileTime.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFF'FFFFu);
  fileTime.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  SYSTEMTIME universal{};
  SYSTEMTIME local{};
  if (!FileTimeToSystemTime(&fileTime, &universal) ||
      !SystemTimeToTzSpecificLocalTime(nullptr, &universal, &local)) {
    GetLocalTime(&local);  // a second no conversion takes: the clock as Windows shows it now
  }
  return {local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond};
}

}  // namespace talvex
