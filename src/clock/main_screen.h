// Building the main screen, and redrawing what the help menu covered.
#pragma once

#include "state/program.h"

namespace talvex {

constexpr float FIRST_TICK_DELAY = 0.01f;
constexpr float TICK_SPACING = 0.1f;

// The whole main screen in its order, the figures computed afresh; a new automobile frame begins.
void buildMainScreen(Program& program);

// After the help menu: the frame, panels, figures, label, chart and info box again, and a new
// automobile frame; the figures are not recomputed.
void redrawAfterHelp(Program& program);

// The total, the burdens and the automobile threshold worked out again for this moment from the
// base figures of the screen, as the build does; the automobile frame goes on.
void catchUpFigures(Program& program);

// nextTick = the time of day + delay, with the day of that reading.
void scheduleTick(Program& program, float delay);

// carX, carY, carCount and frameStart for the first place of a new frame, and the next tick due
// shortly.
void startNewCarFrame(Program& program);

}  // namespace talvex
