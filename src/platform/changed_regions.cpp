/*
 * Keeps a short list of rectangles that together cover every changed pixel, though they may cover
 * unchanged ones too. A new rectangle is clipped, then dropped if an entry already holds it,
 * joined to the first entry where that costs no extra area, or appended. When the list overflows,
 * one pair is merged.
 */
#include "platform/changed_regions.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace talvex {
namespace {

PixelRect clipToScreen(PixelRect rect) {
  const int left = std::max(rect.x, 0);
  const int top = std::max(rect.y, 0);
  const int right = std::min(rect.x + rect.width, SCREEN_WIDTH);
  const int bottom = std::min(rect.y + rect.height, SCREEN_HEIGHT);
  // An empty or wholly off-screen rectangle becomes all zeros, which add() recognises by its width
  // of 0.
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
  const int left = std::min(a.x, b.x);
  const int top = std::min(a.y, b.y);
  const int right = std::max(a.x + a.width, b.x + b.width);
  const int bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

int64_t area(const PixelRect& rect) {
  return int64_t{rect.width} * rect.height;
}

bool contains(const PixelRect& outer, const PixelRect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

}  // namespace

void ChangedRegions::add(PixelRect rect) {
  rect = clipToScreen(rect);
  if (rect.width == 0) return;
  for (int i = 0; i < count_; ++i) {
    if (contains(rects_[i], rect)) return;
    // Touching or overlapping rectangles cost nothing extra to send as one.
    if (area(unite(rects_[i], rect)) <= area(rects_[i]) + area(rect)) {
      // Two 10 x 10 rectangles side by side unite to 200 pixels, equal to their sum, and merge;
      // with a one-pixel gap the union is 210 and they stay apart.
      rects_[i] = unite(rects_[i], rect);
      return;
    }
  }
  // The array has one slot beyond CAPACITY, so the ninth rectangle fits until the merge below.
  rects_[count_++] = rect;
  if (count_ <= CAPACITY) return;
  // Full: merge the pair whose union wastes the fewest pixels.
  int bestA = 0, bestB = 1;
  int64_t bestWaste = std::numeric_limits<int64_t>::max();
  for (int a = 0; a < count_; ++a) {
    for (int b = a + 1; b < count_; ++b) {
      // This is negative when an entry grown by an earlier merge overlaps another; such a pair is
      // preferred.
      const int64_t waste = area(unite(rects_[a], rects_[b])) - area(rects_[a]) - area(rects_[b]);
      if (waste < bestWaste) bestWaste = waste, bestA = a, bestB = b;
    }
  }
  rects_[bestA] = unite(rects_[bestA], rects_[bestB]);
  // The last entry fills the gap, which brings the count back to CAPACITY; bestB is always above
  // bestA, so the merged entry is not lost.
  rects_[bestB] = rects_[--count_];
}

void ChangedRegions::add(std::span<const PixelRect> rects) {
  for (const PixelRect& rect : rects) add(rect);
}

}  // namespace talvex
