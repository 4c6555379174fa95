#include "numbers/rounding.h"

#include <cmath>

#include "numbers/run_error.h"

namespace talvex {
namespace {

// std::nearbyint rounds in the current mode, which the program never leaves: to nearest, halves
// to even.
double nearestWhole(double x, double lowest, double highest) {
  const double whole = std::nearbyint(x);
  if (!(whole >= lowest && whole <= highest)) raiseError(ErrorCode::Overflow);  // NaN too
  return whole;
}

}  // namespace

float floorValue(float x) {
  return std::floor(x);
}

double floorValue(double x) {
  return std::floor(x);
}

int16_t roundToInteger(double x) {
  return static_cast<int16_t>(nearestWhole(x, INT16_MIN, INT16_MAX));
}

int32_t roundToLong(double x) {
  return static_cast<int32_t>(nearestWhole(x, INT32_MIN, INT32_MAX));
}

}  // namespace talvex
