/*
 * Raises errors for zero divisors and non-finite results; the divisor is tested before dividing,
 * and NaN counts as overflow.
 */
#include "numbers/checked_arithmetic.h"

#include <cmath>

#include "numbers/run_error.h"

namespace talvex {

double divideChecked(double numerator, double divisor) {
  if (divisor == 0) raiseError(ErrorCode::DivisionByZero);
  return overflowChecked(numerator / divisor);
}

double overflowChecked(double value) {
  if (!std::isfinite(value)) raiseError(ErrorCode::Overflow);
  return value;
}

}  // namespace talvex
