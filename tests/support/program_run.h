// Runs the whole program on the virtual platform in a folder of its own, for scenario tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "clock/driver.h"
#include "platform/virtual/virtual_platform.h"
#include "state/program.h"

namespace talvex::testing {

// A fresh, empty current directory for the life of the object; the previous one is restored.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }
  void writeFile(const std::string& name, const std::string& bytes) const;
  std::string readFile(const std::string& name) const;

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// Virtual moments in microseconds since the start of the run.
constexpr int64_t seconds(double s) {
  return static_cast<int64_t>(s * 1'000'000);
}

// One observation of the running program, taken whenever the total changed.
struct TickRecord {
  int64_t moment;  // virtual microseconds since the start
  double debtNow;
  int16_t carCount;
};

class ProgramRun {
 public:
  explicit ProgramRun(VirtualPlatform::Start start = {});

  ScratchDirectory directory;
  VirtualPlatform platform;
  Program program{platform};

  // Queues a keystroke (a character, or 0 and a scan code) at a moment.
  void keyAt(int64_t moment, char character) {
    platform.queueKeyAt(moment, {uint8_t(character), 0});
  }
  void extendedKeyAt(int64_t moment, uint8_t scanCode) {
    platform.queueKeyAt(moment, {0, scanCode});
  }
  // Calls probe every millisecond of virtual time from the start.
  void everyMillisecond(std::function<void()> probe);
  // Records every change of debtNow in ticks(), from the first computed figures on: the first
  // record is the build of the main screen, each further one a tick or a restart.
  void recordTicks();
  const std::vector<TickRecord>& ticks() const { return ticks_; }

  // Runs from start-up until the moment (or until the program ends by itself).
  ProgramEnd runUntil(int64_t moment);

 private:
  void scheduleProbe(int64_t moment);
  std::vector<std::function<void()>> probes_;
  std::vector<TickRecord> ticks_;
};

}  // namespace talvex::testing
