// The native kit's system parts, run on their own so that a test can hold the Windows build
// (under Wine) against the native one:
//   native_kit_probe clock SECONDS...   the local reading of each second since 1970 (UTC), one line
//                                       each: MM-DD-YYYY and microseconds since midnight
//   native_kit_probe stop               Ctrl+C sent to itself ends a wait: "stop requested", 0
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/native/local_clock.h"
#include "platform/native/stop_signals.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#endif

namespace {

int printReadings(int count, char** seconds) {
  for (int k = 0; k < count; ++k) {
    const auto moment = std::chrono::system_clock::time_point(
        std::chrono::seconds(std::strtoll(seconds[k], nullptr, 10)));
    const talvex::ClockReading reading = talvex::localReadingOf(moment);
    std::printf("%02d-%02d-%04d %lld\n", reading.date.month, reading.date.day, reading.date.year,
                static_cast<long long>(reading.microsecondsSinceMidnight));
  }
  return 0;
}

void sendCtrlC() {
#ifdef _WIN32
  GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
#else
  std::raise(SIGINT);
#endif
}

int waitForStop() {
  const talvex::StopSignals stop;
  sendCtrlC();
  for (int waited = 0; waited < 200 && !stop.requested(); ++waited) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::printf(stop.requested() ? "stop requested\n" : "no stop within 2 s\n");
  return stop.requested() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  if (what == "clock") return printReadings(argc - 2, argv + 2);
  if (what == "stop") return waitForStop();
  std::fprintf(stderr, "usage: native_kit_probe clock SECONDS... | stop\n");
  return 2;
}
