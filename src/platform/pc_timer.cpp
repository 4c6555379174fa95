#include "platform/pc_timer.h"

#include <cmath>
#include <initializer_list>

#include "platform/bit_pattern.h"
#include "platform/platform.h"

namespace talvex {
namespace {

// |100 f - hundredths|, exact: f has 24 significant bits and 100 seven, so the product fits a
// double, and the difference of two values this close needs only a few bits more.
double distanceToHundredths(float f, int32_t hundredths) {
  return std::fabs(static_cast<double>(f) * 100.0 - hundredths);
}

bool evenSignificand(float f) {
  return (bitsOf(f) & 1) == 0;
}

}  // namespace

int64_t timerStepAt(int64_t microsecondsSinceMidnight) {
  // At most 86.4e9 * 1.2e6, about 1e17: well inside 64 bits.
  return microsecondsSinceMidnight * PC_TIMER_INPUT_HZ /
         (PC_TIMER_DIVISOR * MICROSECONDS_PER_SECOND);
}

int32_t hundredthsAtStep(int64_t step) {
  return static_cast<int32_t>(step * PC_TIMER_DIVISOR * 100 / PC_TIMER_INPUT_HZ);
}

float secondsOfHundredths(int32_t hundredths) {
  // Going through double and then float could round twice; the double quotient is within one
  // single step of the answer, so the nearest of it and its two neighbours is the exact choice.
  const float guess = static_cast<float>(hundredths / 100.0);
  float best = guess;
  for (float candidate : {std::nextafter(guess, -INFINITY), std::nextafter(guess, INFINITY)}) {
    const double distance = distanceToHundredths(candidate, hundredths);
    const double bestDistance = distanceToHundredths(best, hundredths);
    if (distance < bestDistance || (distance == bestDistance && evenSignificand(candidate))) {
      best = candidate;
    }
  }
  return best;
}

int64_t timerStepStart(int64_t step) {
  // Rounded up: the first whole microsecond that is no longer in the step before.
  return (step * PC_TIMER_DIVISOR * MICROSECONDS_PER_SECOND + PC_TIMER_INPUT_HZ - 1) /
         PC_TIMER_INPUT_HZ;
}

int64_t microsecondsToNextStep(int64_t microsecondsSinceMidnight) {
  return timerStepStart(timerStepAt(microsecondsSinceMidnight) + 1) - microsecondsSinceMidnight;
}

}  // namespace talvex
