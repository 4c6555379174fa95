// The native kit's system parts, run on their own so that a test can hold the Windows build
// (under Wine) against the native one:
//   native_kit_probe clock SECONDS...   the local reading of each second since 1970 (UTC), one line
//                                       each: MM-DD-YYYY and microseconds since midnight
//   native_kit_probe stop               Ctrl+C sent to itself ends a wait: "stop requested", 0
//   native_kit_probe hold FILE SECONDS  (Windows) holds FILE open for reading and writing as an
//                                       editor might, letting no one remove or replace it; says
//                                       "holding" once it does
//   native_kit_probe save-loop FILE     saves a long and a short record into FILE in turn, until
//                                       it is killed or a save fails (then 1); says "saving" as
//                                       it starts
//   native_kit_probe clean FILE         removes what killed saves of FILE left
//   native_kit_probe clean-loop FILE SECONDS
//                                       the same, over and over for SECONDS, as starts in the
//                                       same folder would
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/files/record_save.h"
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

int holdFile(const char* name, const char* seconds) {
#ifdef _WIN32
  const HANDLE file =
      CreateFileA(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  std::printf("holding\n");
  std::fflush(stdout);
  Sleep(static_cast<DWORD>(std::atoi(seconds) * 1000));
  CloseHandle(file);
  return 0;
#else
  (void)name;
  (void)seconds;
  return 2;
#endif
}

int saveForever(const char* name) {
  const std::string records[] = {"483000000000,4217332692117,1.124922E+08\r\n", "1,2,3\r\n"};
  std::printf("saving\n");
  std::fflush(stdout);
  for (unsigned turn = 0;; ++turn) {
    talvex::RecordFileSave save(name, talvex::systemWrite, std::size_t{1} << 20);
    if (save.open() || save.write(records[turn % 2]) || save.replace()) return 1;
  }
}

int cleanFor(const char* name, const char* seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(seconds));
  while (std::chrono::steady_clock::now() < end) talvex::removeLeftoverSaves(name);
  return 0;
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
  if (what == "hold" && argc == 4) return holdFile(argv[2], argv[3]);
  if (what == "save-loop" && argc == 3) return saveForever(argv[2]);
  if (what == "clean" && argc == 3) {
    talvex::removeLeftoverSaves(argv[2]);
    return 0;
  }
  if (what == "clean-loop" && argc == 4) return cleanFor(argv[2], argv[3]);
  std::fprintf(
      stderr,
      "usage: native_kit_probe clock SECONDS... | stop | hold FILE SECONDS | save-loop FILE | "
      "clean FILE | clean-loop FILE SECONDS\n");
  return 2;
}
