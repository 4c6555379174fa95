#include "display/drawing_support.h"

#include <algorithm>
#include <cstdlib>

namespace talvex {
namespace {

int64_t floorDiv(int64_t numerator, int64_t divisor) {  // divisor > 0
  const int64_t quotient = numerator / divisor;
  return numerator % divisor < 0 ? quotient - 1 : quotient;
}

int64_t ceilDiv(int64_t numerator, int64_t divisor) {  // divisor > 0
  return -floorDiv(-numerator, divisor);
}

// The offsets from c0 in direction dir (+1 or -1) that land in [lo, hi].
struct OffsetRange {
  int64_t low;
  int64_t high;
};
OffsetRange offsetsWithin(int c0, int dir, int lo, int hi) {
  return dir > 0 ? OffsetRange{lo - c0, hi - c0} : OffsetRange{c0 - hi, c0 - lo};
}

// A line as t = 0..n steps along its major axis from (x0, y0), the end with the smaller x. At
// step t the minor coordinate is offset by q(t) = floor((4mt + 3n) / 4n), which is
// floor(m * t / n + 3/4) in whole numbers.
struct LineSteps {
  int x0;
  int y0;
  bool xMajor;  // |dy| < dx
  int ySign;    // direction of y along the line
  int64_t n;    // steps along the major axis
  int64_t m;    // extent along the minor axis (0 to n)

  int64_t minorAt(int64_t t) const { return (4 * m * t + 3 * n) / (4 * n); }
  // The first step whose minor offset is at least a, and the last whose offset is at most b;
  // q is non-decreasing, so the steps between form one range.
  int64_t firstStepWithMinorAtLeast(int64_t a) const {
    if (a <= 0) return 0;
    if (m == 0) return n + 1;
    return ceilDiv(4 * n * a - 3 * n, 4 * m);
  }
  int64_t lastStepWithMinorAtMost(int64_t b) const {
    if (b < 0) return -1;
    if (m == 0) return n;
    return floorDiv(4 * n * (b + 1) - 3 * n - 1, 4 * m);
  }
};

LineSteps stepsBetween(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2), std::swap(y1, y2);
  const int64_t dx = x2 - x1;
  const int64_t ady = std::abs(y2 - y1);
  const int ySign = y2 < y1 ? -1 : 1;
  if (ady < dx) return {x1, y1, true, ySign, dx, ady};
  return {x1, y1, false, ySign, ady, dx};
}

}  // namespace

uint8_t drawingColour(const DisplaySurface& surface, int16_t colour) {
  if (colour == -1) return surface.foreground;
  const uint8_t lowBits = static_cast<uint8_t>(colour & 0xFF);
  return std::min<uint8_t>(lowBits, COLOUR_COUNT - 1);
}

std::optional<ClipBox> clipToSurface(int x1, int y1, int x2, int y2) {
  const ClipBox box{std::max(std::min(x1, x2), SURFACE_BOX.left),
                    std::max(std::min(y1, y2), SURFACE_BOX.top),
                    std::min(std::max(x1, x2), SURFACE_BOX.right),
                    std::min(std::max(y1, y2), SURFACE_BOX.bottom)};
  if (box.left > box.right || box.top > box.bottom) return std::nullopt;
  return box;
}

void DrawnExtent::add(int x, int y) {
  addRow(x, x, y);
}

void DrawnExtent::addRow(int left, int right, int y) {
  if (!any_) {
    box_ = {left, y, right, y};
    any_ = true;
    return;
  }
  box_.left = std::min(box_.left, left);
  box_.right = std::max(box_.right, right);
  box_.top = std::min(box_.top, y);
  box_.bottom = std::max(box_.bottom, y);
}

void DrawnExtent::markOn(DisplaySurface& surface) const {
  if (!any_) return;
  markChanged(surface, rectBetween(box_.left, box_.top, box_.right, box_.bottom));
}

void rasterLine(DisplaySurface& surface, int x1, int y1, int x2, int y2, uint8_t colour) {
  const std::optional<ClipBox> clip = clipToSurface(x1, y1, x2, y2);
  if (!clip) return;
  const LineSteps line = stepsBetween(x1, y1, x2, y2);
  if (line.n == 0) {  // both ends coincide; the clip above has put the point on the surface
    putPixelUnchecked(surface, line.x0, line.y0, colour);
    return;
  }

  // The steps whose major and minor coordinates both lie in the clip box.
  const OffsetRange major = line.xMajor
                                ? offsetsWithin(line.x0, 1, clip->left, clip->right)
                                : offsetsWithin(line.y0, line.ySign, clip->top, clip->bottom);
  const OffsetRange minor = line.xMajor
                                ? offsetsWithin(line.y0, line.ySign, clip->top, clip->bottom)
                                : offsetsWithin(line.x0, 1, clip->left, clip->right);
  const int64_t first =
      std::max({int64_t{0}, major.low, line.firstStepWithMinorAtLeast(minor.low)});
  const int64_t last = std::min({line.n, major.high, line.lastStepWithMinorAtMost(minor.high)});
  if (first > last) return;

  if (line.m == 0 && line.xMajor) {  // fast path: a horizontal run
    std::fill_n(&surface.pixels[line.y0 * SCREEN_WIDTH + line.x0 + first], last - first + 1,
                colour);
    return;
  }

  // q(t) kept as quotient and remainder of 4mt + 3n by 4n; since m <= n it grows by at most 1.
  const int64_t denominator = 4 * line.n;
  int64_t q = line.minorAt(first);
  int64_t remainder = (4 * line.m * first + 3 * line.n) % denominator;
  for (int64_t t = first; t <= last; ++t) {
    if (line.xMajor) {
      putPixelUnchecked(surface, static_cast<int>(line.x0 + t),
                        static_cast<int>(line.y0 + line.ySign * q), colour);
    } else {
      putPixelUnchecked(surface, static_cast<int>(line.x0 + q),
                        static_cast<int>(line.y0 + line.ySign * t), colour);
    }
    remainder += 4 * line.m;
    if (remainder >= denominator) remainder -= denominator, ++q;
  }
}

}  // namespace talvex
