// The display layer's state: the surface, the platform beneath it, the random generator and the
// program's error recovery. One Display lives for the whole run; every display operation takes it.
#pragma once

#include <cstdint>

#include "display/surface.h"
#include "numbers/run_error.h"
#include "platform/platform.h"

namespace talvex {

constexpr uint32_t RANDOM_START_SEED = 5 * 65536;

struct Display {
  explicit Display(Platform& platformBelow) : platform(platformBelow) {}

  Platform& platform;
  DisplaySurface surface;
  uint32_t randomSeed = RANDOM_START_SEED;  // 24 bits
  ErrorRecovery recovery;
};

// Hands the changed parts of the surface to the platform, if any. Called before every clock read
// and key poll, since those are the moments the platform gets control.
void presentChanges(Display& display);

}  // namespace talvex
