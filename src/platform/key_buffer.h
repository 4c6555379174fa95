// The PC's keyboard buffer: it holds 15 keystrokes, and a key that arrives when it is full is
// lost (the PC beeps). Shared by the platforms that take keys from a real keyboard.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "platform/platform.h"

namespace talvex {

class KeyBuffer {
 public:
  static constexpr std::size_t CAPACITY = 15;

  // Stores the keystroke; false when the buffer was full and the keystroke is lost.
  bool store(KeyStroke stroke);
  // Removes and returns the oldest waiting keystroke.
  std::optional<KeyStroke> next();
  bool empty() const { return strokes_.empty(); }
  std::size_t size() const { return strokes_.size(); }

 private:
  std::deque<KeyStroke> strokes_;
};

}  // namespace talvex
