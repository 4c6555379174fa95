#include "clock/driver.h"

#include "clock/start_up.h"
#include "numbers/run_error.h"

namespace talvex {
namespace {

enum class Entry { ThroughDataFile, WithDefaultFigures };

// The display returns to its earlier state however the run ends.
class DisplayRestorer {
 public:
  explicit DisplayRestorer(Platform& platform) : platform_(platform) {}
  ~DisplayRestorer() { platform_.restoreDisplay(); }
  DisplayRestorer(const DisplayRestorer&) = delete;
  DisplayRestorer& operator=(const DisplayRestorer&) = delete;

 private:
  Platform& platform_;
};

// The program-wide recovery's answer to an error that reached the top: a missing file abandons
// everything and the main screen starts again with the built-in figures. Any other error got
// here only before the recovery was installed, and ends the program.
Entry handleRunError(const Program& program, const RunError& error) {
  if (error.code() == ErrorCode::FileNotFound && program.display.recovery.installed) {
    return Entry::WithDefaultFigures;
  }
  throw error;
}

}  // namespace

ProgramEnd runProgram(Program& program) {
  DisplayRestorer restorer(program.display.platform);
  try {
    startUp(program);
    Entry entry = Entry::ThroughDataFile;
    for (;;) {
      try {
        const ClockExit exit =
            entry == Entry::ThroughDataFile ? loadFigures(program) : useDefaultFigures(program);
        if (exit == ClockExit::Quit) return ProgramEnd::Quit;
        entry = Entry::ThroughDataFile;
      } catch (const RunError& error) {
        entry = handleRunError(program, error);
      } catch (const std::bad_alloc&) {
        // Outside every guarded step (the tick's own poll and wait) memory ran out all the same.
        entry = handleRunError(program, RunError(ErrorCode::OutOfMemory));
      }
    }
  } catch (const ProgramStopped&) {
    return ProgramEnd::Stopped;
  }
}

}  // namespace talvex
