// A reproducible platform: a clock that moves only when it is read or the keyboard is polled,
// keys and actions scheduled at moments of that clock, and a frame sink. Tests and the simulator
// run the whole program on it.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>

#include "platform/frame_copy.h"
#include "platform/key_buffer.h"
#include "platform/platform.h"

namespace talvex {

// The date that follows date in the Gregorian calendar.
CalendarDate nextDay(CalendarDate date);

class VirtualPlatform : public Platform {
 public:
  struct Start {
    CalendarDate date{1993, 3, 10};
    int64_t microsecondsSinceMidnight = 12 * 3600 * MICROSECONDS_PER_SECOND;
    int64_t quantumMicroseconds = 1000;  // added on every clock read and every key poll
  };

  VirtualPlatform();
  explicit VirtualPlatform(Start start);

  ClockReading readClock() override;
  std::optional<KeyStroke> nextKey() override;
  void present(const FrameView& frame) override;
  void beep() override { ++beeps_; }
  void restoreDisplay() override { restored_ = true; }

  // Virtual time elapsed since the start; the moments below are given in it.
  int64_t elapsedMicroseconds() const { return elapsed_; }
  // The clock as it stands, without moving it.
  ClockReading peekClock() const;

  // Straight into the queue, however many wait: for tests that hand a screen its keys up front.
  void queueKey(KeyStroke key) { keys_.push_back(key); }
  // As a key typed on the PC's keyboard: it joins the waiting keys while fewer than
  // KeyBuffer::CAPACITY wait; otherwise it is lost and the PC beeps. False when it was lost.
  bool typeKey(KeyStroke key);
  void queueKeyAt(int64_t moment, KeyStroke key);
  // Runs action once, at the first clock read or key poll at or after moment, in moment order.
  void at(int64_t moment, std::function<void()> action);
  // From the first clock read or key poll at or after moment on, ProgramStopped is thrown.
  void stopAt(int64_t moment) { stopMoment_ = moment; }

  std::size_t keysWaiting() const { return keys_.size(); }
  // Actions (queueKeyAt and at) scheduled and not yet run.
  std::size_t actionsWaiting() const { return actions_.size(); }
  int beepCount() const { return beeps_; }
  int presentCount() const { return presents_; }
  bool displayRestored() const { return restored_; }
  // The surface as last presented: what a screen would show.
  const SurfacePixels& lastFrame() const { return frame_; }

 private:
  void advance();

  CalendarDate date_;
  int64_t timeOfDay_;
  int64_t quantum_;
  int64_t elapsed_ = 0;
  std::optional<int64_t> stopMoment_;
  std::deque<KeyStroke> keys_;
  std::multimap<int64_t, std::function<void()>> actions_;
  SurfacePixels frame_{};
  int beeps_ = 0;
  int presents_ = 0;
  bool restored_ = false;
};

}  // namespace talvex
