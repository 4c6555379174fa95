// The automobile-equivalents animation: one vehicle for every nine ticks' worth of new debt.
#pragma once

#include "state/program.h"

namespace talvex {

// The first place of a frame, where its first vehicle goes: top left in the animation frame.
constexpr float FIRST_CAR_X = 263;
constexpr int16_t FIRST_CAR_Y = 68;

// Called on a tick on which the debt has passed carThreshold in automobile mode: moves the
// threshold on, places one vehicle in the frame's grid of 4 x 5 places and, when a frame is full,
// prints its statistics on rows 21 and 22. After every second full frame it sets the key to "T".
void placeCar(Program& program);

}  // namespace talvex
