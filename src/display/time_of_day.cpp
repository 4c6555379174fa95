#include "display/time_of_day.h"

#include <chrono>
#include <cstdio>

#include "platform/pc_timer.h"

namespace talvex {

namespace {

int64_t dayNumberOf(CalendarDate date) {
  namespace chrono = std::chrono;
  const chrono::year_month_day calendarDay{chrono::year{date.year},
                                           chrono::month{static_cast<unsigned>(date.month)},
                                           chrono::day{static_cast<unsigned>(date.day)}};
  return chrono::sys_days{calendarDay}.time_since_epoch().count();
}

}  // namespace

float secondsSinceMidnight(Display& display) {
  presentChanges(display);
  return steppedSecondsAt(display.platform.readClock().microsecondsSinceMidnight);
}

float steppedSecondsAt(int64_t microsecondsSinceMidnight) {
  const int32_t hundredths = hundredthsAtStep(timerStepAt(microsecondsSinceMidnight));
  // The clock reports h, m, s and c; ((h * 60 + m) * 60 + s) * 100 + c is the count of
  // hundredths itself, so it is divided directly.
  return secondsOfHundredths(hundredths);
}

ClockMoment readClockMoment(Display& display) {
  presentChanges(display);
  const ClockReading reading = display.platform.readClock();
  return {dayNumberOf(reading.date), steppedSecondsAt(reading.microsecondsSinceMidnight)};
}

double secondsFrom(int64_t sinceDay, float since, ClockMoment moment) {
  // Whole days of seconds stay exact in a double for any date a clock can show.
  return static_cast<double>((moment.day - sinceDay) * SECONDS_PER_DAY) +
         (double{moment.timeOfDay} - double{since});
}

double timeOfDayAfter(float start, float now) {
  return now < start ? double{now} + SECONDS_PER_DAY : double{now};
}

std::string todayText(Display& display) {
  presentChanges(display);
  return dateText(display.platform.readClock().date);
}

std::string dateText(CalendarDate date) {
  char text[40];  // room for any int, though dates need 10
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", date.month, date.day, date.year);
  return text;
}

}  // namespace talvex
