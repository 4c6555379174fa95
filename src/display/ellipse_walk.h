// The octant walk of an ellipse outline, shared by full outlines, arcs and any later use: it
// yields candidate points with their positions along the outline to a callback.
#pragma once

#include <cstdint>

namespace talvex {

// One candidate point: its offset from the centre (x to the right, y downward) and its position
// along the outline, from 0 at the right-hand end of the horizontal axis counter-clockwise (as
// seen on the screen, upward first) to 8L back at the start, L being eighthLength(radius).
struct EllipseCandidate {
  int32_t dx;
  int32_t dy;
  int32_t position;
};

// How an aspect ratio squeezes the circle: an offset v along the squeezed axis becomes
// floor((v * factor + 128) / 256). A factor of 256 leaves the circle as it is.
struct EllipseSqueeze {
  int32_t factor = 256;
  bool squeezesX = false;  // aspect above 1: the horizontal extent is squeezed, not the vertical
  int32_t apply(int32_t offset) const;
};

// L, the number of positions in one octant of the outline: roundToLong(radius * 0.70710677).
int32_t eighthLength(int32_t radius);

// Calls visit(EllipseCandidate) eight times for every step of the octant walk of radius >= 0.
// Candidates may repeat (on the axes and the diagonals); plotting them twice does no harm.
template <class Visit>
void walkEllipse(int32_t radius, EllipseSqueeze squeeze, Visit&& visit) {
  const int32_t eighth = eighthLength(radius);
  const int32_t quarter = 2 * eighth;
  int32_t a = 0;
  int32_t b = radius;
  int32_t d = 1 - radius;
  for (;;) {
    const int32_t sa = squeeze.apply(a);
    const int32_t sb = squeeze.apply(b);
    const int32_t positions[8] = {a,           quarter + a,     2 * quarter + a, 3 * quarter + a,
                                  quarter - a, 2 * quarter - a, 3 * quarter - a, 4 * quarter - a};
    if (!squeeze.squeezesX) {
      const int32_t offsets[8][2] = {{b, -sa}, {-a, -sb}, {-b, sa}, {a, sb},
                                     {a, -sb}, {-b, -sa}, {-a, sb}, {b, sa}};
      for (int i = 0; i < 8; ++i)
        visit(EllipseCandidate{offsets[i][0], offsets[i][1], positions[i]});
    } else {
      const int32_t offsets[8][2] = {{sb, -a}, {-sa, -b}, {-sb, a}, {sa, b},
                                     {sa, -b}, {-sb, -a}, {-sa, b}, {sb, a}};
      for (int i = 0; i < 8; ++i)
        visit(EllipseCandidate{offsets[i][0], offsets[i][1], positions[i]});
    }
    if (a >= b) return;
    if (d < 0) {
      d += 2 * a + 3;
    } else {
      d += 2 * (a - b) + 5;
      --b;
    }
    ++a;
  }
}

}  // namespace talvex
