// Stands in for the display layer's rounding until its own source is part of the tree; it
// disappears by itself once display/rounding.cpp exists.
#if !__has_include("display/rounding.cpp")

#include <cmath>

#include "display/rounding.h"
#include "display/run_error.h"

namespace talvex {
namespace {

template <class Whole>
Whole nearestOrOverflow(double x, double low, double high) {
  const double nearest = std::nearbyint(x);  // the default mode: halves to the even neighbour
  if (!(nearest >= low && nearest <= high)) raiseError(ErrorCode::Overflow);
  return static_cast<Whole>(nearest);
}

}  // namespace

float floorValue(float x) {
  return std::floor(x);
}
double floorValue(double x) {
  return std::floor(x);
}
int16_t roundToInteger(double x) {
  return nearestOrOverflow<int16_t>(x, -32768.0, 32767.0);
}
int32_t roundToLong(double x) {
  return nearestOrOverflow<int32_t>(x, -2147483648.0, 2147483647.0);
}

}  // namespace talvex

#endif
