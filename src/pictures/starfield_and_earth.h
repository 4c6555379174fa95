// The first half of the homes scene: the animation frame turned into a starfield and the Earth
// picture gliding into place over it.
#pragma once

#include <cstdint>

#include "state/program.h"

namespace talvex {

constexpr int16_t STAR_COUNT = 160;
constexpr int16_t EARTH_FINAL_X = 340;  // top-left corner of the globe's picture at rest
constexpr int16_t EARTH_FINAL_Y = 140;
constexpr float GLIDE_PAUSE_SECONDS = 0.2f;

// Draws the empty animation frame (the per-capita line with it, leaving colour 14), blackens its
// inside, scatters 160 white stars with three random draws each (x, y, kind: 480 draws in all),
// lets earthPicture glide by exclusive-or from (320, 120) to (340, 140) in eleven steps of 0.2 s,
// each removed again by a second exclusive-or, and leaves it blitted at (340, 140).
void drawStarfieldAndEarth(Program& program);

}  // namespace talvex
