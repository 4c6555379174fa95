// The one seam between TALVEX and the world outside: clock, keyboard, screen and speaker.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/program_stopped.h"
#include "platform/time_units.h"

namespace talvex {

constexpr int SCREEN_WIDTH = 640;
constexpr int SCREEN_HEIGHT = 480;

struct CalendarDate {
  int year = 1993;
  int month = 1;  // 1-12
  int day = 1;    // 1-31
  bool operator==(const CalendarDate&) const = default;
};

// The local date and time of day, read together so that midnight cannot tear them apart.
struct ClockReading {
  CalendarDate date;
  int64_t microsecondsSinceMidnight = 0;  // 0 to MICROSECONDS_PER_DAY - 1
};

// One keystroke as the PC keyboard delivers it: a character code, or 0 and the PC scan code for
// a key without a character.
struct KeyStroke {
  uint8_t character = 0;
  uint8_t scanCode = 0;
  bool operator==(const KeyStroke&) const = default;
};

// A rectangle of pixels, clipped to the screen.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

constexpr int SCREEN_TEXT_ROWS = 30;
constexpr int SCREEN_TEXT_COLUMNS = 80;

// The surface as the core holds it: SCREEN_WIDTH x SCREEN_HEIGHT colour indices 0-15, row by row,
// with the rectangles that changed since the previous present, and the code page 437 character
// printed into each of the SCREEN_TEXT_ROWS x SCREEN_TEXT_COLUMNS text cells, row by row (0 where
// a cell holds no text; empty when the core offers no text).
struct FrameView {
  const uint8_t* pixels = nullptr;
  std::span<const PixelRect> changed;
  std::span<const uint8_t> textCells = {};
};

// The core is single-threaded and waits by polling readClock and nextKey; those two calls are
// where a platform gets control (to pump events, present, or sleep while nothing can change).
class Platform {
 public:
  virtual ~Platform() = default;

  // The current local date and time of day, as fine as the platform's clock goes. A platform may
  // sleep here when the core is plainly busy-waiting for the time to move on.
  virtual ClockReading readClock() = 0;

  // Removes and returns the oldest waiting keystroke; nothing when none waits. Never blocks for
  // longer than a platform-chosen sleep while the core is idle.
  virtual std::optional<KeyStroke> nextKey() = 0;

  // Called before a clock read or key poll when the surface changed since the last call. The
  // platform copies what it needs before returning; the frame may become visible later (within
  // one PC timer step).
  virtual void present(const FrameView& frame) = 0;

  // A short beep; silence where there is no sound device.
  virtual void beep() = 0;

  // Called once when the program ends: the display returns to its state before the program.
  virtual void restoreDisplay() = 0;
};

}  // namespace talvex
