#include "platform/changed_cells.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace talvex {
namespace {

// Unchanged cells a run of changed ones carries on across: a digit group's separator between two
// digits that moved is painted again rather than costing a call of its own (a canvas update, a
// request to the window system and its scaling).
constexpr int RUN_BRIDGES = 1;

// Whether the pixels of the rectangle differ between the two screens.
bool differs(const uint8_t* frame, const uint8_t* shown, int left, int top, int right, int bottom) {
  if (right - left == CELL_WIDTH) {
    // A whole cell's row is one word: compared inline rather than by a call for eight bytes.
    static_assert(CELL_WIDTH == sizeof(uint64_t));
    for (int y = top; y < bottom; ++y) {
      const size_t start = static_cast<size_t>(y) * SCREEN_WIDTH + left;
      uint64_t a = 0, b = 0;
      std::memcpy(&a, frame + start, sizeof a);
      std::memcpy(&b, shown + start, sizeof b);
      if (a != b) return true;
    }
    return false;
  }
  for (int y = top; y < bottom; ++y) {
    const size_t start = static_cast<size_t>(y) * SCREEN_WIDTH + left;
    if (std::memcmp(frame + start, shown + start, right - left) != 0) return true;
  }
  return false;
}

}  // namespace

void copyChangedCells(const uint8_t* frame, PixelRect written, uint8_t* shown,
                      ChangedRegions& changed) {
  const int left = std::max(written.x, 0);
  const int top = std::max(written.y, 0);
  const int right = std::min(written.x + written.width, SCREEN_WIDTH);
  const int bottom = std::min(written.y + written.height, SCREEN_HEIGHT);
  if (right <= left || bottom <= top) return;
  // Band by band of cell rows; in each, runs of changed cells from left to right.
  for (int bandTop = top; bandTop < bottom; bandTop = (bandTop / CELL_HEIGHT + 1) * CELL_HEIGHT) {
    const int bandBottom = std::min(bottom, (bandTop / CELL_HEIGHT + 1) * CELL_HEIGHT);
    int runLeft = -1;
    int runRight = -1;
    int unchangedSince = 0;  // unchanged cells since the run's last changed one
    for (int cellLeft = left; cellLeft < right;
         cellLeft = (cellLeft / CELL_WIDTH + 1) * CELL_WIDTH) {
      const int cellRight = std::min(right, (cellLeft / CELL_WIDTH + 1) * CELL_WIDTH);
      if (differs(frame, shown, cellLeft, bandTop, cellRight, bandBottom)) {
        if (runLeft < 0) runLeft = cellLeft;
        runRight = cellRight;
        unchangedSince = 0;
      } else if (runLeft >= 0 && ++unchangedSince == RUN_BRIDGES + 1) {
        changed.add({runLeft, bandTop, runRight - runLeft, bandBottom - bandTop});
        runLeft = -1;
      }
    }
    if (runLeft >= 0) changed.add({runLeft, bandTop, runRight - runLeft, bandBottom - bandTop});
  }
  for (int y = top; y < bottom; ++y) {
    const size_t start = static_cast<size_t>(y) * SCREEN_WIDTH + left;
    std::memcpy(shown + start, frame + start, right - left);
  }
}

}  // namespace talvex
