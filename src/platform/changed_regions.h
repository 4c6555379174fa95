// The parts of a frame that changed since it was last presented.
#pragma once

#include <array>
#include <span>

#include "platform/platform.h"

namespace talvex {

// The rectangles of the surface written since the platform last saw it. A few rectangles are
// kept apart so that a tick (two figures, the marker, perhaps a car) sends little; when the list
// is full the two nearest are merged.
class ChangedRegions {
 public:
  static constexpr int CAPACITY = 8;
  void add(PixelRect rect);  // rect is clipped to the screen first
  void add(std::span<const PixelRect> rects);
  void clear() { count_ = 0; }
  bool empty() const { return count_ == 0; }
  std::span<const PixelRect> rects() const { return {rects_.data(), static_cast<size_t>(count_)}; }

 private:
  std::array<PixelRect, CAPACITY + 1> rects_{};
  int count_ = 0;
};

}  // namespace talvex
