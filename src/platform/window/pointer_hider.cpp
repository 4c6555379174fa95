#include "platform/window/pointer_hider.h"

namespace talvex {

void PointerHider::moved(Clock::time_point now) {
  lastMoved_ = now;
  if (!fullScreen_) showPointer(true);
}

void PointerHider::fullScreenChanged(bool fullScreen, Clock::time_point now) {
  fullScreen_ = fullScreen;
  // Back in a window the pointer shows and rests afresh, as if it had just moved.
  lastMoved_ = now;
  showPointer(!fullScreen);
}

void PointerHider::check(Clock::time_point now) {
  if (shown_ && now - lastMoved_ >= RESTING_BEFORE_HIDING) showPointer(false);
}

std::optional<PointerHider::Clock::time_point> PointerHider::hidesAt() const {
  if (!shown_) return std::nullopt;
  return lastMoved_ + RESTING_BEFORE_HIDING;
}

void PointerHider::showPointer(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  show_(shown);
}

}  // namespace talvex
