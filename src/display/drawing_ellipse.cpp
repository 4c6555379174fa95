// Circles, ellipses and elliptic arcs on the octant walk.
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "display/drawing.h"
#include "display/drawing_support.h"
#include "display/ellipse_walk.h"
#include "numbers/rounding.h"

namespace talvex {
namespace {

constexpr float TWO_PI = 6.2831855f;
constexpr int32_t LARGEST_RADIUS = 32767;
constexpr int32_t OPEN_END = 65535;  // the end position of an arc without an end angle

// One end of an arc as the caller gave it: a negative angle asks for a radius line as well.
struct ArcAngle {
  float radians = 0.0f;
  bool radiusLine = false;
};

std::optional<ArcAngle> arcAngle(std::optional<float> given) {
  if (!given) return std::nullopt;
  const ArcAngle angle{std::fabs(*given), *given < 0.0f};
  if (!(angle.radians <= TWO_PI)) raiseError(ErrorCode::IllegalFunctionCall);  // NaN as well
  return angle;
}

EllipseSqueeze squeezeFor(std::optional<float> aspect) {
  if (!aspect) return {};
  const bool squeezesX = *aspect > 1.0f;
  const float ratio = squeezesX ? 1.0f / *aspect : *aspect;
  return {roundToLong(ratio * 256.0f), squeezesX};
}

// The position along the outline that an angle of 0 to 2 pi falls on: whole quarters of 2L
// positions, plus or minus the sine or cosine that measures the angle within its octant.
int32_t positionOf(float radians, int32_t radius, int32_t eighth) {
  const int octant = static_cast<int>(std::floor(radians * 1.2732395f));
  const int32_t base = 2 * eighth * ((octant + 1) / 2);
  const bool bySine = octant == 0 || octant == 3 || octant == 4 || octant == 7 || octant == 8;
  const float within = std::fabs(bySine ? std::sin(radians) : std::cos(radians));
  const float offset = static_cast<float>(radius) * within;
  const float position =
      octant % 2 == 0 ? static_cast<float>(base) + offset : static_cast<float>(base) - offset;
  return roundToLong(position);
}

// The candidate whose position lies nearest a target (the first met among equals): where a
// radius line meets the outline.
class NearestCandidate {
 public:
  explicit NearestCandidate(int32_t target) : target_(target) {}
  void consider(const EllipseCandidate& candidate) {
    const int64_t distance = std::abs(int64_t{candidate.position} - target_);
    if (distance < bestDistance_) bestDistance_ = distance, best_ = candidate;
  }
  const EllipseCandidate& best() const { return best_; }

 private:
  int32_t target_;
  int64_t bestDistance_ = std::numeric_limits<int64_t>::max();
  EllipseCandidate best_{0, 0, 0};
};

// The arc runs counter-clockwise from start to end, across the start of the outline when the
// end lies before the start.
bool onArc(int32_t position, int32_t start, int32_t end) {
  if (start <= end) return position >= start && position <= end;
  return position <= end || position >= start;
}

}  // namespace

void drawEllipse(Display& display, int16_t cx, int16_t cy, float radius, int16_t colour,
                 const EllipseShape& shape) {
  if (colour < -1) raiseError(ErrorCode::IllegalFunctionCall);
  const int32_t r = roundToLong(radius);
  if (r < 0) raiseError(ErrorCode::IllegalFunctionCall);
  if (r > LARGEST_RADIUS) raiseError(ErrorCode::Overflow);
  const std::optional<ArcAngle> startAngle = arcAngle(shape.start);
  const std::optional<ArcAngle> endAngle = arcAngle(shape.end);
  const EllipseSqueeze squeeze = squeezeFor(shape.aspect);

  DisplaySurface& surface = display.surface;
  const uint8_t paint = drawingColour(surface, colour);
  const int32_t eighth = eighthLength(r);
  const int32_t start = startAngle ? positionOf(startAngle->radians, r, eighth) : 0;
  const int32_t end = endAngle ? positionOf(endAngle->radians, r, eighth) : OPEN_END;
  NearestCandidate startPoint(start);
  NearestCandidate endPoint(end);
  DrawnExtent extent;

  walkEllipse(r, squeeze, [&](const EllipseCandidate& candidate) {
    startPoint.consider(candidate);
    endPoint.consider(candidate);
    if (!onArc(candidate.position, start, end)) return;
    const int x = cx + candidate.dx;
    const int y = cy + candidate.dy;
    if (!SURFACE_BOX.contains(x, y)) return;
    putPixelUnchecked(surface, x, y, paint);
    extent.add(x, y);
  });

  for (const auto& [angle, point] :
       {std::pair{startAngle, startPoint.best()}, std::pair{endAngle, endPoint.best()}}) {
    if (!angle || !angle->radiusLine) continue;
    rasterLine(surface, cx + point.dx, cy + point.dy, cx, cy, paint);
    extent.add(cx + point.dx, cy + point.dy);
    extent.add(cx, cy);
  }
  extent.markOn(surface);
  surface.lastPoint = {cx, cy};
}

}  // namespace talvex
