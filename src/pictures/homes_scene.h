// The home-equivalents scene: the debt as a line of $100,000 homes that wraps around the Earth.
#pragma once

#include "state/program.h"

namespace talvex {

constexpr float HOMES_HOLD_SECONDS = 15.0f;

// Replaces the automobile heading on row 3 by "National Debt in House Equivalents", draws the
// starfield with the gliding Earth, the line of homes as arcs and four rings around the globe
// with arrowheads, the house, and the figures of computeHomeFigures in the animation frame and
// the info box, in the text colour in force (14 as drawAnimationFrame leaves it). Then it holds
// the picture for 15 s or until a key comes, and discards that key: a key typed while the scene
// was drawing ends the hold as soon as the texts stand. Sets autoMode to 1.
//
// Every pause and the hold last their length even across midnight (see SceneDeadline). Apart from
// the screen and autoMode, only the random generator changes: it advances by 480 draws.
void showHomesScene(Program& program);

}  // namespace talvex
