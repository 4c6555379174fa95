// The fiscal-year calendar of the debt clock: days counted from October 1992 through months of
// 30.41666 days, so that 1 October 1992 is already day 1.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/time_units.h"

namespace talvex {

constexpr float DAYS_PER_MONTH = 30.41666f;  // exactly 30.41666030883789
constexpr int32_t SECONDS_PER_YEAR = 365 * SECONDS_PER_DAY;

// The months since October 1992 for a calendar month (1-12) of a two-digit year: October to
// December 1992 give 0-2, 1993 gives 3-14, 1994 gives 15-26. Every other month, January to
// September 1992 included, keeps its calendar number.
int16_t fiscalMonthIndex(int16_t month, int32_t twoDigitYear);

// The day count of a date text MM-DD-YYYY: day + month index x 30.41666, rounded to the nearest
// whole day (halves to even). The parts are read as numbers from characters 1-2, 4-5 and the
// last two.
int16_t fiscalDayCount(std::string_view dateText);

}  // namespace talvex
