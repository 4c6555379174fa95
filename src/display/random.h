// The pseudo-random generator: a 24-bit linear congruential sequence.
#pragma once

#include "display/display.h"

namespace talvex {

// Advances the seed and returns it as a fraction in [0, 1).
float randomUnit(Display& display);

// Mixes the upper words of value's IEEE-754 bits into bits 8-23 of the seed.
void seedRandom(Display& display, double value);

}  // namespace talvex
