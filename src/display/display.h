// The display layer's state: the surface, the platform beneath it, the random generator's seed and
// the program's error recovery. One Display lives for the whole run; every display operation takes
// it. The seed and the recovery belong to the program rather than the screen; they live here
// because this is the one object that every layer from the display up reaches (computeFigures,
// for one, takes a Display and guards its steps), and Program lies above the display layer.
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
  uint32_t randomSeed = RANDOM_START_SEED;  // 24 bits, advanced by randomUnit (display/random.h)
  ErrorRecovery recovery;                   // whether guardStep recovers (numbers/run_error.h)
};

// Hands the changed parts of the surface to the platform, if any. Called before every clock read
// and key poll, since those are the moments the platform gets control.
void presentChanges(Display& display);

}  // namespace talvex
