#include "state/fiscal_calendar.h"

#include "numbers/number_text.h"
#include "numbers/rounding.h"

namespace talvex {

int16_t fiscalMonthIndex(int16_t month, int32_t twoDigitYear) {
  // Three tests one after the other, as the calendar was patched year by year.
  if (twoDigitYear == 92 && month > 9) month -= 10;
  if (twoDigitYear == 93) month += 2;
  if (twoDigitYear == 94) month += 14;
  return month;
}

int16_t fiscalDayCount(std::string_view dateText) {
  const int16_t month = roundToInteger(parseNumber(dateText.substr(0, 2)).value);
  const int16_t day = roundToInteger(parseNumber(dateText.substr(3, 2)).value);
  const int32_t year = roundToLong(parseNumber(dateText.substr(dateText.size() - 2)).value);
  // The product of a small whole number and a single, and its sum with the day, are exact in a
  // double: the day count is rounded once, at the end.
  const double sum = day + fiscalMonthIndex(month, year) * static_cast<double>(DAYS_PER_MONTH);
  return roundToInteger(sum);
}

}  // namespace talvex
