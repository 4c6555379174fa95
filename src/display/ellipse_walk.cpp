#include "display/ellipse_walk.h"

#include "numbers/rounding.h"

namespace talvex {

int32_t EllipseSqueeze::apply(int32_t offset) const {
  const int64_t scaled = int64_t{offset} * factor + 128;
  // Floor division: a negative aspect gives a negative factor.
  return static_cast<int32_t>(scaled >= 0 ? scaled / 256 : -((-scaled + 255) / 256));
}

int32_t eighthLength(int32_t radius) {
  return roundToLong(static_cast<float>(radius) * 0.70710677f);
}

}  // namespace talvex
