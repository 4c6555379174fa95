// A running program with its main screen built, for calling one screen directly with keys that
// are queued beforehand or at moments of the virtual clock.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string_view>

#include "support/program_run.h"

namespace talvex {

class ScreenTest : public ::testing::Test {
 protected:
  // Start-up, the recovery in force, the built-in figures and the main screen, which leaves the
  // text colour at 14 as the main loop does. A screen still waiting a minute later is stopped.
  void SetUp() override;

  // Queues the characters of text as keystrokes, to be taken in order.
  void type(std::string_view text);
  void pressKey(KeyStroke key) { platform.queueKey(key); }
  // Runs action at the first clock read or key poll at least delay after now.
  void after(int64_t delayMicroseconds, std::function<void()> action);

  testing::ProgramRun run;
  VirtualPlatform& platform = run.platform;
  Program& program = run.program;
  Display& display = program.display;
  DisplaySurface& surface = program.display.surface;
};

constexpr int64_t milliseconds(int64_t ms) {
  return ms * 1000;
}

// A mark for the main screen's regions: true when (x, y) lies in the box, corners included.
constexpr bool inBox(int x, int y, int x1, int y1, int x2, int y2) {
  return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

}  // namespace talvex
