/*
 * Keeps a virtual clock that stands still between calls. Each readClock and nextKey first goes
 * through advance, which moves the time by one quantum, carries midnight into the date, runs the
 * actions that are due and then throws if the stop moment has come. Only after that is the clock
 * read or a key taken, so a key scheduled for this moment is already in the queue.
 */
#include "platform/virtual/virtual_platform.h"

namespace talvex {
namespace {

bool isLeapYear(int year) {
  // Century years count only when 400 divides them: 1900 has no 29 February, 2000 has one.
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
  static constexpr std::array<int, 12> DAYS = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : DAYS[month - 1];
}

}  // namespace

CalendarDate nextDay(CalendarDate date) {
  if (date.day < daysInMonth(date.year, date.month)) return {date.year, date.month, date.day + 1};
  if (date.month < 12) return {date.year, date.month + 1, 1};
  return {date.year + 1, 1, 1};
}

VirtualPlatform::VirtualPlatform() : VirtualPlatform(Start{}) {}

VirtualPlatform::VirtualPlatform(Start start)
    : date_(start.date),
      timeOfDay_(start.microsecondsSinceMidnight),
      quantum_(start.quantumMicroseconds) {}

void VirtualPlatform::advance() {
  elapsed_ += quantum_;
  timeOfDay_ += quantum_;
  // A loop, since one quantum may span more than a day.
  while (timeOfDay_ >= MICROSECONDS_PER_DAY) {
    timeOfDay_ -= MICROSECONDS_PER_DAY;
    date_ = nextDay(date_);
  }
  // Actions may schedule further actions; take them one at a time.
  while (!actions_.empty() && actions_.begin()->first <= elapsed_) {
    // Taken out of the map before it runs: an action may schedule an earlier one, which would then
    // stand first and be erased in its place.
    auto action = std::move(actions_.begin()->second);
    actions_.erase(actions_.begin());
    action();
  }
  // Tested after the actions, so those due at the stop moment still run.
  if (stopMoment_ && elapsed_ >= *stopMoment_) throw ProgramStopped();
}

ClockReading VirtualPlatform::readClock() {
  advance();
  return peekClock();
}

ClockReading VirtualPlatform::peekClock() const {
  return {date_, timeOfDay_};
}

std::optional<KeyStroke> VirtualPlatform::nextKey() {
  advance();
  if (keys_.empty()) return std::nullopt;
  const KeyStroke key = keys_.front();
  keys_.pop_front();
  return key;
}

void VirtualPlatform::present(const FrameView& frame) {
  ++presents_;
  copyChangedRects(frame, frame_);
}

bool VirtualPlatform::typeKey(KeyStroke key) {
  if (keys_.size() >= KeyBuffer::CAPACITY) {
    beep();
    return false;
  }
  keys_.push_back(key);
  return true;
}

void VirtualPlatform::queueKeyAt(int64_t moment, KeyStroke key) {
  // The key joins the queue directly, without the capacity limit and beep of typeKey.
  at(moment, [this, key] { keys_.push_back(key); });
}

void VirtualPlatform::at(int64_t moment, std::function<void()> action) {
  actions_.emplace(moment, std::move(action));
}

}  // namespace talvex
