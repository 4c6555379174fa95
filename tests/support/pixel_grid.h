// Pixel pictures for tests: regions of the surface as ASCII grids, one character per pixel, a hex
// digit per colour index ('0'-'9', 'a'-'f' or 'A'-'F') and '.' for colour 0. Whole surfaces are
// compared with surfacesMatch (support/surface_compare.h).
//
//   EXPECT_TRUE(surfaceShows(surface, 10, 20, {
//       "..5..",
//       ".5.5.",
//   }));
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "display/surface.h"

namespace talvex {

using PixelGrid = std::vector<std::string>;

// The character for a colour index ('.' for 0, lower-case hex digits above 9).
char gridDigit(uint8_t colour);
// The colour index of a grid character; throws std::invalid_argument for any other character.
uint8_t gridColour(char digit);

// The region of width x height pixels whose top-left is (left, top), one string per row. Pixels
// off the surface show as '?'.
PixelGrid renderGrid(const DisplaySurface& surface, int left, int top, int width, int height);

// Writes the grid onto the surface with its top-left at (left, top), for setting up a scene.
void paintGrid(DisplaySurface& surface, int left, int top, const PixelGrid& grid);

// Success when the region at (left, top) of the grid's size shows the grid. On a mismatch the
// message gives the number of differing pixels, the first of them in surface coordinates, and
// the expected and actual grids with the differences marked.
::testing::AssertionResult surfaceShows(const DisplaySurface& surface, int left, int top,
                                        const PixelGrid& expected);

// Success when every pixel outside the region has the given colour; otherwise the message names
// how many do not and the first few of them.
::testing::AssertionResult surfaceUniformOutside(const DisplaySurface& surface, PixelRect region,
                                                 uint8_t colour = 0);

}  // namespace talvex
