/*
 * A first-in, first-out queue that at capacity refuses the new keystroke and keeps the older ones
 * in order.
 */
#include "platform/key_buffer.h"

namespace talvex {

bool KeyBuffer::store(KeyStroke stroke) {
  if (strokes_.size() >= CAPACITY) return false;
  strokes_.push_back(stroke);
  return true;
}

std::optional<KeyStroke> KeyBuffer::next() {
  if (strokes_.empty()) return std::nullopt;
  const KeyStroke oldest = strokes_.front();
  strokes_.pop_front();
  return oldest;
}

}  // namespace talvex
