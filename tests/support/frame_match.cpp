/*
 * Turns an RGB screenshot back into palette indices and finds which drawn frame it shows.
 * surfaceOfShot works out scale and position from the area, then reads each surface pixel from its
 * block of copies; the resulting indices are what matchFrames takes. matchFrames tries an exact
 * match first, then a mix of two neighbouring frames if allowed, and otherwise describes the
 * nearest frame. Pictures are row by row throughout, so index p stands for x = p % SCREEN_WIDTH
 * and y = p / SCREEN_WIDTH.
 */
#include "support/frame_match.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/palette.h"
#include "platform/platform.h"

namespace talvex::testing {
namespace {

constexpr int CELL_WIDTH = SCREEN_WIDTH / SCREEN_TEXT_COLUMNS;
constexpr int CELL_HEIGHT = SCREEN_HEIGHT / SCREEN_TEXT_ROWS;
constexpr size_t PIXELS = static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT;

// Takes shot positions, not area positions, and does not check them: callers clip or subtract
// area.left and area.top first.
const uint8_t* rgbAt(const RgbPicture& shot, int x, int y) {
  return shot.rgb.data() + (static_cast<size_t>(y) * shot.width + x) * 3;
}

// The match is exact in all three channels, so a colour one level off gives NO_COLOUR.
int16_t paletteIndexOf(const uint8_t* rgb) {
  for (int index = 0; index < COLOUR_COUNT; ++index) {
    const Rgb& colour = PALETTE[index];
    if (rgb[0] == colour.red && rgb[1] == colour.green && rgb[2] == colour.blue) return index;
  }
  return NO_COLOUR;
}

// The colour of one surface pixel: its copies in the shot (the block from area position (left,
// top), scale x scale, as far as the shot shows it) must all be the same.
int16_t colourOfBlock(const RgbPicture& shot, const ShotArea& area, int left, int top, int scale) {
  // Moves the block from area to shot positions and clips it to the shot. With area.left 1, scale
  // 2 and left 0, fromX is max(-1, 0) = 0 and toX is 1, so the one column still visible decides
  // the colour.
  const int fromX = std::max(left - area.left, 0);
  const int fromY = std::max(top - area.top, 0);
  const int toX = std::min(left - area.left + scale, shot.width);
  const int toY = std::min(top - area.top + scale, shot.height);
  // Nothing of the block is in the shot, so there is no first copy to read.
  if (fromX >= toX || fromY >= toY) return NO_COLOUR;
  const uint8_t* first = rgbAt(shot, fromX, fromY);
  for (int y = fromY; y < toY; ++y) {
    for (int x = fromX; x < toX; ++x) {
      const uint8_t* copy = rgbAt(shot, x, y);
      if (copy[0] != first[0] || copy[1] != first[1] || copy[2] != first[2]) return NO_COLOUR;
    }
  }
  return paletteIndexOf(first);
}

bool isBlack(const RgbPicture& shot, int x, int y) {
  const uint8_t* rgb = rgbAt(shot, x, y);
  return rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0;
}

// In area positions; the shot's pixels beside the picture, in reading order.
std::optional<PixelPosition> firstLitBorderPixel(const RgbPicture& shot, const ShotArea& area,
                                                 const ShotSurface& at) {
  const int right = at.left + SCREEN_WIDTH * at.scale;
  const int bottom = at.top + SCREEN_HEIGHT * at.scale;
  for (int y = area.top; y < area.top + shot.height; ++y) {
    const bool besidePicture = y >= at.top && y < bottom;
    for (int x = area.left; x < area.left + shot.width; ++x) {
      if (besidePicture && x >= at.left && x < right) continue;
      if (!isBlack(shot, x - area.left, y - area.top)) return PixelPosition{x, y};
    }
  }
  return std::nullopt;
}

// The frame's index is widened to 0..255, so NO_COLOUR, being -1, equals no frame pixel.
bool sameColour(int16_t shot, uint8_t frame) {
  return shot == static_cast<int16_t>(frame);
}

std::vector<bool> tickDependentPixels(std::span<const std::vector<uint8_t>> frames) {
  std::vector<bool> varies(PIXELS, false);
  for (const std::vector<uint8_t>& frame : frames) {
    for (size_t p = 0; p < PIXELS; ++p) {
      // Comparing with the first frame alone is enough: if two frames differ at p, at least one of
      // them differs from frame 0 there.
      if (frame[p] != frames[0][p]) varies[p] = true;
    }
  }
  return varies;
}

size_t differingPixelsOf(std::span<const int16_t> shot, const std::vector<uint8_t>& frame) {
  size_t differing = 0;
  for (size_t p = 0; p < PIXELS; ++p) differing += sameColour(shot[p], frame[p]) ? 0 : 1;
  return differing;
}

using CellGrid = std::array<bool, SCREEN_TEXT_ROWS * SCREEN_TEXT_COLUMNS>;

// The text cells that hold at least one pixel where the shot differs from the frame.
CellGrid cellsDifferingFrom(std::span<const int16_t> shot, const std::vector<uint8_t>& frame) {
  CellGrid cells{};
  for (size_t p = 0; p < PIXELS; ++p) {
    if (sameColour(shot[p], frame[p])) continue;
    const int x = static_cast<int>(p % SCREEN_WIDTH);
    const int y = static_cast<int>(p / SCREEN_WIDTH);
    // Pixel (90, 100) marks row 100 / 16 = 6, column 90 / 8 = 11.
    cells[(y / CELL_HEIGHT) * SCREEN_TEXT_COLUMNS + x / CELL_WIDTH] = true;
  }
  return cells;
}

bool cellEquals(std::span<const int16_t> shot, const std::vector<uint8_t>& frame, int cell) {
  const int left = (cell % SCREEN_TEXT_COLUMNS) * CELL_WIDTH;
  const int top = (cell / SCREEN_TEXT_COLUMNS) * CELL_HEIGHT;
  for (int y = top; y < top + CELL_HEIGHT; ++y) {
    for (int x = left; x < left + CELL_WIDTH; ++x) {
      const size_t p = static_cast<size_t>(y) * SCREEN_WIDTH + x;
      if (!sameColour(shot[p], frame[p])) return false;
    }
  }
  return true;
}

// The cells of the group (8-connected) that holds the first cell, taken out of the grid.
std::vector<int> takeGroup(CellGrid& cells, int first) {
  // A flood fill with its own stack. A cell is cleared when it is pushed, not when it is popped,
  // so it enters the stack once however many neighbours reach it.
  std::vector<int> group;
  std::vector<int> pending{first};
  cells[first] = false;
  while (!pending.empty()) {
    const int cell = pending.back();
    pending.pop_back();
    group.push_back(cell);
    const int row = cell / SCREEN_TEXT_COLUMNS;
    const int column = cell % SCREEN_TEXT_COLUMNS;
    // The clamps keep the search on the grid; without them a cell in the last column would count
    // the first cell of a following row as its neighbour.
    for (int r = std::max(row - 1, 0); r <= std::min(row + 1, SCREEN_TEXT_ROWS - 1); ++r) {
      for (int c = std::max(column - 1, 0); c <= std::min(column + 1, SCREEN_TEXT_COLUMNS - 1);
           ++c) {
        const int neighbour = r * SCREEN_TEXT_COLUMNS + c;
        if (!cells[neighbour]) continue;
        cells[neighbour] = false;
        pending.push_back(neighbour);
      }
    }
  }
  return group;
}

// Whether the shot is the older frame with some groups of cells from the newer one.
bool caughtBetween(std::span<const int16_t> shot, const std::vector<uint8_t>& older,
                   const std::vector<uint8_t>& newer) {
  // Unmarked cells already equal the older frame, so only the marked ones need checking against
  // the newer. A digit cell with its upper half from the newer frame and its lower half from the
  // older is marked, then fails cellEquals.
  CellGrid cells = cellsDifferingFrom(shot, older);
  for (int cell = 0; cell < static_cast<int>(cells.size()); ++cell) {
    if (!cells[cell]) continue;
    for (const int member : takeGroup(cells, cell)) {
      if (!cellEquals(shot, newer, member)) return false;
    }
  }
  return true;
}

void describeNearest(std::span<const int16_t> shot, std::span<const std::vector<uint8_t>> frames,
                     const std::vector<bool>& tickDependent, FrameMatch& match) {
  size_t fewest = std::numeric_limits<size_t>::max();
  for (size_t f = 0; f < frames.size(); ++f) {
    const size_t differing = differingPixelsOf(shot, frames[f]);
    // A tie keeps the earlier frame. In the test's shot with frame 1's figure but not its car,
    // frame 0 differs in 2 x 128 = 256 pixels and frame 1 in 32, so frame 1 is nearest.
    if (differing < fewest) {
      fewest = differing;
      match.frame = f;
    }
  }
  const std::vector<uint8_t>& nearest = frames[match.frame];
  match.differingPixels = fewest;
  std::optional<PixelDifference> firstInside;
  for (size_t p = 0; p < PIXELS; ++p) {
    if (sameColour(shot[p], nearest[p])) continue;
    const PixelDifference difference{
        {static_cast<int>(p % SCREEN_WIDTH), static_cast<int>(p / SCREEN_WIDTH)},
        shot[p],
        nearest[p]};
    // Differences in the tick-dependent part are only remembered: the first of them is reported
    // when no pixel outside that part differs.
    if (tickDependent[p]) {
      if (!firstInside) firstInside = difference;
      continue;
    }
    if (match.differingOutsideTickPart++ == 0) match.firstDifference = difference;
  }
  if (!match.firstDifference) match.firstDifference = firstInside;
}

}  // namespace

std::optional<ShotSurface> surfaceOfShot(const RgbPicture& shot) {
  // The shot is taken as the whole area, with nothing cut off.
  return surfaceOfShot(shot, ShotArea{shot.width, shot.height, 0, 0});
}

std::optional<ShotSurface> surfaceOfShot(const RgbPicture& shot, const ShotArea& area) {
  // Whole-number division rounds down, and the tighter direction decides: 1400 x 1000 gives min(2,
  // 2) = 2.
  const int scale = std::min(area.width / SCREEN_WIDTH, area.height / SCREEN_HEIGHT);
  if (scale < 1) return std::nullopt;
  if (area.left < 0 || area.top < 0 || area.left + shot.width > area.width ||
      area.top + shot.height > area.height) {
    return std::nullopt;
  }
  ShotSurface surface;
  surface.scale = scale;
  // At 1400 x 1000 and scale 2, left is (1400 - 1280) / 2 = 60 and top is (1000 - 960) / 2 = 20.
  // An odd spare column falls to the right: a width of 1401 leaves 60 and 61.
  surface.left = (area.width - SCREEN_WIDTH * scale) / 2;
  surface.top = (area.height - SCREEN_HEIGHT * scale) / 2;
  surface.indices.resize(PIXELS);
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      surface.indices[static_cast<size_t>(y) * SCREEN_WIDTH + x] =
          colourOfBlock(shot, area, surface.left + x * scale, surface.top + y * scale, scale);
    }
  }
  surface.litBorderPixel = firstLitBorderPixel(shot, area, surface);
  return surface;
}

FrameMatch matchFrames(std::span<const int16_t> shot, std::span<const std::vector<uint8_t>> frames,
                       bool betweenFrames) {
  FrameMatch match;
  // The loops below index by PIXELS without checks, so input of another size returns here. The
  // result is unmatched with differingPixels 0, which a real mismatch cannot have.
  if (frames.empty() || shot.size() != PIXELS) return match;
  for (const std::vector<uint8_t>& frame : frames) {
    if (frame.size() != PIXELS) return match;
  }
  // Worked out before the search, so that tickShare is set whether or not a frame matches.
  const std::vector<bool> tickDependent = tickDependentPixels(frames);
  match.tickShare =
      static_cast<double>(std::count(tickDependent.begin(), tickDependent.end(), true)) /
      static_cast<double>(PIXELS);
  for (size_t f = 0; f < frames.size(); ++f) {
    // Exact matches are tried over all frames before any mix, so partsOf stays empty for a shot
    // that is wholly one frame.
    if (differingPixelsOf(shot, frames[f]) == 0) {
      match.matched = true;
      match.frame = f;
      return match;
    }
  }
  if (betweenFrames) {
    // Only neighbours are paired, so parts of frames 0 and 2 together do not match through this
    // pair search unless they also fit a neighbouring pair. One frame alone has no pair.
    for (size_t f = 0; f + 1 < frames.size(); ++f) {
      if (caughtBetween(shot, frames[f], frames[f + 1])) {
        match.matched = true;
        match.frame = f;
        match.partsOf = f + 1;
        return match;
      }
    }
  }
  describeNearest(shot, frames, tickDependent, match);
  return match;
}

}  // namespace talvex::testing
