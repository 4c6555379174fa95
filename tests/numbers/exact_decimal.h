// The exact decimal expansion of a binary fraction, for building texts that lie exactly on,
// just above or just below the points where the reading of a number has to choose.
#pragma once

#include <cstdint>
#include <string>

namespace talvex {

// significand x 2^power = 0.digits x 10^pointPower, digits without leading or trailing zeros
// (empty for 0).
struct ExactDecimal {
  std::string digits;
  int pointPower = 0;
};

ExactDecimal exactDecimal(uint64_t significand, int power);

// "0.<digits>e<pointPower>": the text of the value itself.
std::string textOf(const ExactDecimal& decimal);

}  // namespace talvex
