// The pixel grid helpers themselves: their pictures and what they say on a mismatch.
#include "support/pixel_grid.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace talvex {
namespace {

// Holds the surface on the heap. owned must stay declared before surface, because members are
// initialised in that order and the reference binds to *owned. The tests count on a new surface
// showing colour 0 everywhere.
struct PixelGridTest : ::testing::Test {
  std::unique_ptr<DisplaySurface> owned = std::make_unique<DisplaySurface>();
  DisplaySurface& surface = *owned;
};

TEST_F(PixelGridTest, PaintedGridReadsBackWithDotsForZero) {
  // clang-format off
  paintGrid(surface, 3, 4, {
      "0123",
      "89aB",
      "cdef",
  });
  EXPECT_EQ(renderGrid(surface, 3, 4, 4, 3), (PixelGrid{
      ".123",
      "89ab",
      "cdef",
  }));
  // clang-format on
  EXPECT_EQ(surface.pixel(5, 5), 10);
  // The upper-case B in row 1, column 3 of the grid lands at (3 + 3, 4 + 1) and must be stored as
  // colour 11.
  EXPECT_EQ(surface.pixel(6, 5), 11);
  // clang-format off
  EXPECT_EQ(renderGrid(surface, 638, 478, 3, 2), (PixelGrid{
      "..?",
      "..?",
  }));
  // clang-format on
  EXPECT_THROW(paintGrid(surface, 0, 0, {"x"}), std::invalid_argument);
}

TEST_F(PixelGridTest, MismatchNamesTheFirstDifferenceAndMarksEveryOne) {
  // clang-format off
  paintGrid(surface, 10, 20, {
      "5.5",
      ".5.",
  });
  EXPECT_TRUE(surfaceShows(surface, 10, 20, {
      "5.5",
      ".5.",
  }));
  EXPECT_TRUE(surfaceShows(surface, 10, 20, {
      "505",
      "050",
  }));  // '0' is the same colour as '.'
  // Only the first character of the second row is wrong, which puts the one difference at (10 + 0,
  // 20 + 1).
  const ::testing::AssertionResult result = surfaceShows(surface, 10, 20, {
      "5.5",
      "55.",
  });
  // clang-format on
  ASSERT_FALSE(result);
  const std::string message = result.message();
  EXPECT_NE(message.find("differs in 1 pixel(s)"), std::string::npos) << message;
  EXPECT_NE(message.find("first at (10, 21): expected '5', got '.'"), std::string::npos) << message;
  // The label 21 is padded to 4 places and each 3-character row to 8 plus 2 blanks, which gives
  // the 7 blanks after it.
  EXPECT_NE(message.find("  21  55.       .5.       X  "), std::string::npos) << message;
  EXPECT_FALSE(surfaceShows(surface, 10, 20, {"5.5", ".5"}));  // ragged grid
}

TEST_F(PixelGridTest, UniformOutsideNamesStrayPixels) {
  paintGrid(surface, 10, 20, {"77"});
  EXPECT_TRUE(surfaceUniformOutside(surface, {10, 20, 2, 1}));
  // The region is now one pixel narrower, so the second 7, at (10 + 1, 20), becomes a stray.
  const ::testing::AssertionResult result = surfaceUniformOutside(surface, {10, 20, 1, 1});
  ASSERT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find("(11, 20) has '7'"), std::string::npos)
      << result.message();
}

}  // namespace
}  // namespace talvex
