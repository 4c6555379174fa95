// Whole-number conversions of floating values.
#pragma once

#include <cstdint>

namespace talvex {

// The largest whole number not above x, in the type of x.
float floorValue(float x);
double floorValue(double x);

// The nearest whole number, halves to the even neighbour; error 6 "Overflow" outside the range
// of the result (16-bit for roundToInteger, 32-bit for roundToLong).
int16_t roundToInteger(double x);
int32_t roundToLong(double x);

}  // namespace talvex
