/*
 * Checks which parts of a redrawn screen are reported for painting when a frame is compared with
 * what is already shown. Each test changes pixels in the frame, names the rectangle that was
 * written, and compares the reported rectangles with the expected ones, order included. Some tests
 * also look at the shown copy afterwards, because the same call that reports a change must bring
 * that copy up to date.
 */
#include "platform/changed_cells.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace talvex {
namespace {

// Both buffers start at colour 0, so a pixel drawn in another colour is a difference until it is
// copied.
struct Screens {
  std::vector<uint8_t> frame = std::vector<uint8_t>(SCREEN_WIDTH * SCREEN_HEIGHT, 0);
  std::vector<uint8_t> shown = std::vector<uint8_t>(SCREEN_WIDTH * SCREEN_HEIGHT, 0);
  // Touches the frame only, leaving shown behind. There is no bounds check, so x and y must lie on
  // the screen.
  void draw(int x, int y, uint8_t colour) { frame[y * SCREEN_WIDTH + x] = colour; }

  // The regions are new for each call, so rectangles do not pile up, while shown keeps what
  // earlier calls copied.
  std::vector<PixelRect> copy(PixelRect written) {
    ChangedRegions changed;
    copyChangedCells(frame.data(), written, shown.data(), changed);
    return {changed.rects().begin(), changed.rects().end()};
  }
};

struct GapCase {
  const char* name;
  // Counted from 0, unlike the row: column 19 begins at pixel 19 * CELL_WIDTH.
  std::vector<int> changedColumns;  // cells of row 6 whose digits change
  std::vector<PixelRect> expected;
};

TEST(ChangedCells, AFigurePrintedAgainPaintsOnlyTheCellsWhoseDigitsMoved) {
  // Rows count from 1, so five rows lie above row 6.
  const int top = 5 * CELL_HEIGHT;
  const std::vector<GapCase> cases = {
      {"one digit", {19}, {{19 * CELL_WIDTH, top, CELL_WIDTH, CELL_HEIGHT}}},
      {"two digits one cell apart (a separator between): one run across it",
       {19, 21},
       {{19 * CELL_WIDTH, top, 3 * CELL_WIDTH, CELL_HEIGHT}}},
      {"two digits two cells apart: two runs",
       {19, 22},
       {{19 * CELL_WIDTH, top, CELL_WIDTH, CELL_HEIGHT},
        {22 * CELL_WIDTH, top, CELL_WIDTH, CELL_HEIGHT}}},
      {"a run ends at its last changed cell, not at the unchanged one after it",
       {19, 20, 23},
       {{19 * CELL_WIDTH, top, 2 * CELL_WIDTH, CELL_HEIGHT},
        {23 * CELL_WIDTH, top, CELL_WIDTH, CELL_HEIGHT}}},
      {"  nor at the written rectangle's end",
       {25},
       {{25 * CELL_WIDTH, top, CELL_WIDTH, CELL_HEIGHT}}},
  };
  for (const GapCase& c : cases) {
    Screens screens;
    // Row 6, columns 7-27: the total.
    const PixelRect total{6 * CELL_WIDTH, top, 21 * CELL_WIDTH, CELL_HEIGHT};
    for (const int column : c.changedColumns) {
      // One pixel inside the cell is enough: the whole cell is expected to be painted.
      screens.draw(column * CELL_WIDTH + 3, top + 7, 14);
    }
    EXPECT_EQ(screens.copy(total), c.expected) << c.name;
    // Comparing the full buffers works because all the drawn pixels lie inside the written
    // rectangle.
    EXPECT_EQ(screens.shown, screens.frame) << c.name;
  }
}

TEST(ChangedCells, SideBySideChangedCellsArePaintedInOneCall) {
  Screens screens;
  for (int column = 3; column < 7; ++column) screens.draw(column * CELL_WIDTH, 40, 9);
  const std::vector<PixelRect> painted = screens.copy({0, 32, SCREEN_WIDTH, CELL_HEIGHT});
  const std::vector<PixelRect> expected = {{3 * CELL_WIDTH, 32, 4 * CELL_WIDTH, CELL_HEIGHT}};
  EXPECT_EQ(painted, expected);
}

TEST(ChangedCells, AWrittenRectangleOffTheGridIsCutToWhatWasWritten) {
  Screens screens;
  // The chart marker: a few pixels across two cells and two cell rows.
  const PixelRect marker{181, 340, 6, 3};
  // The marker covers x 181 to 186 and y 340 to 342. These two pixels sit in its first and last
  // columns, so the changes span its full width, while x 190 lies four pixels beyond its right
  // edge.
  screens.draw(181, 341, 12);
  screens.draw(186, 342, 12);
  screens.draw(190, 342, 12);  // outside what was written: neither painted nor copied
  const std::vector<PixelRect> painted = screens.copy(marker);
  // Row 340 is included although no pixel in it changed: cells are cut to the written rectangle,
  // not shrunk to the differing pixels.
  const std::vector<PixelRect> expected = {{181, 340, 6, 3}};
  EXPECT_EQ(painted, expected);
  EXPECT_EQ(screens.shown[342 * SCREEN_WIDTH + 186], 12);
  EXPECT_EQ(screens.shown[342 * SCREEN_WIDTH + 190], 0);
}

TEST(ChangedCells, NothingDifferentNothingToPaint) {
  Screens screens;
  screens.draw(100, 100, 5);
  // With the buffers made equal, the coloured pixel must not be reported: what counts is the
  // difference from shown, not from an empty screen.
  screens.shown = screens.frame;
  EXPECT_TRUE(screens.copy({0, 0, SCREEN_WIDTH, SCREEN_HEIGHT}).empty());
  // The buffers hold only the screen's own pixels, so the part beyond its edges has nothing to
  // compare.
  EXPECT_TRUE(screens.copy({600, 470, 100, 100}).empty());  // reaches off the screen
}

TEST(ChangedCells, ANewScreenIsPaintedWhole) {
  Screens screens;
  // A cleared screen in a new colour: every cell changed, and the bands stack into one rectangle.
  std::fill(screens.frame.begin(), screens.frame.end(), uint8_t{1});
  const std::vector<PixelRect> painted = screens.copy({0, 0, SCREEN_WIDTH, SCREEN_HEIGHT});
  const std::vector<PixelRect> expected = {{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT}};
  EXPECT_EQ(painted, expected);
}

}  // namespace
}  // namespace talvex
