// The mouse pointer over the clock: hidden in full screen, where nobody points at anything; in a
// window hidden once it has rested for a while, and shown again as soon as it moves.
#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace talvex {

class PointerHider {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds RESTING_BEFORE_HIDING{3000};

  // show(true) shows the pointer, show(false) hides it; called only when that changes.
  explicit PointerHider(std::function<void(bool)> show) : show_(std::move(show)) {}

  void moved(Clock::time_point now);
  void fullScreenChanged(bool fullScreen, Clock::time_point now);
  // Hides a pointer in a window that has rested long enough; called often, cheap.
  void check(Clock::time_point now);
  // When check() will next have something to do: a shown pointer hides; nothing otherwise.
  std::optional<Clock::time_point> hidesAt() const;

 private:
  void showPointer(bool shown);

  std::function<void(bool)> show_;
  bool fullScreen_ = false;
  bool shown_ = true;
  Clock::time_point lastMoved_ = Clock::now();
};

}  // namespace talvex
