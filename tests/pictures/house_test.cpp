// The house on its lawn, drawn on a black surface.
#include "pictures/house.h"

#include <gtest/gtest.h>

#include <vector>

#include "display/drawing.h"
#include "support/picture_checks.h"
#include "support/pixel_grid.h"

namespace talvex {
namespace {

// Adds nothing to ProgramTest, whose program and display the tests draw on and read back; gtest
// builds a new fixture for each test, so nothing one test draws is left for the next.
class House : public testing::ProgramTest {};

TEST_F(House, ColoursOfItsParts) {
  drawHouse(program);
  struct Sample {
    int x, y, colour;
    const char* what;
  };
  // Where parts overlap, the samples fix which one lies on top: (510, 130) falls on the wall's
  // left edge yet must show the chimney's 4, not the wall's 15. The samples of 0 beside the lawn's
  // slopes and above the roof would catch a fill that leaked out of its outline there.
  const std::vector<Sample> samples = {
      {480, 155, 10, "lawn edge, left end"},
      {620, 155, 10, "lawn edge, right end"},
      {490, 152, 2, "lawn, left"},
      {605, 150, 2, "lawn, right"},
      {545, 150, 2, "lawn below the step"},
      {485, 135, 0, "beside the lawn's left slope"},
      {615, 135, 0, "beside the lawn's right slope"},
      {550, 122, 15, "wall"},
      {598, 140, 15, "wall, right end"},
      {535, 130, 15, "wall between window and door"},
      {520, 95, 7, "roof"},
      {555, 100, 7, "roof between the dormers"},
      {600, 90, 7, "roof, top right corner"},
      {507, 82, 4, "chimney top"},
      {510, 130, 4, "chimney over the wall's left edge"},
      {506, 145, 4, "chimney foot"},
      {515, 130, 7, "left window, shutter"},
      {523, 130, 1, "left window, pane"},
      {531, 130, 7, "left window, shutter"},
      {558, 125, 7, "middle window, shutter"},
      {566, 135, 1, "middle window, pane"},
      {575, 130, 7, "middle window, shutter"},
      {580, 130, 7, "right window, shutter"},
      {587, 130, 1, "right window, pane"},
      {596, 130, 7, "right window, shutter"},
      {541, 140, 7, "door"},
      {544, 132, 1, "door pane"},
      {544, 138, 7, "door below its pane"},
      {538, 145, 4, "step, left end"},
      {551, 147, 4, "step, right end"},
      {578, 97, 1, "right gable, apex"},
      {578, 100, 15, "right gable"},
      {578, 109, 1, "right dormer pane"},
      {583, 115, 15, "right dormer frame"},
      {600, 80, 0, "above the roof"},
  };
  // EXPECT_EQ carries on after a mismatch, so one run names every wrong part by its label.
  for (const Sample& s : samples) EXPECT_EQ(pixel(s.x, s.y), s.colour) << s.what;
}

// The gable's sides step one pixel across per pixel up from (529, 103) to the apex (535, 97);
// the window frame then covers its base from 530 to 540.
TEST_F(House, TheLeftDormerIsAGableOverAFramedPane) {
  drawHouse(program);
  // Each character is one pixel's colour, f standing for 15; column 0 is x 528 and the first row y
  // 96. In row y 97 the 1 is at index 7, which is x 535, the apex. The outer ring of 7 is roof and
  // shows that neither gable nor frame spreads past its place.
  EXPECT_TRUE(
      surfaceShows(display.surface, 528, 96,
                   {
                       // clang-format off
                       "777777777777777",  // y 96
                       "777777717777777",
                       "7777771f1777777",
                       "777771fff177777",
                       "77771fffff17777",
                       "7771fffffff1777",
                       "771fffffffff177",
                       "71fffffffffff17",  // y 103
                       "77fffffffffff77",
                       "77ff1111111ff77",  // y 105
                       "77ff1111111ff77",
                       "77ff1111111ff77",
                       "77ff1111111ff77",
                       "77ff1111111ff77",
                       "77ff1111111ff77",
                       "77ff1111111ff77",
                       "77ff1111111ff77",
                       "77ff1111111ff77",  // y 113
                       "77fffffffffff77",
                       "77fffffffffff77",
                       "777777777777777",  // y 116
                   }));
  // clang-format on
}

TEST_F(House, TheLawnIsFilledOverWhatLayInsideItsEdge) {
  // A line of homes already crosses the lawn; the fill paints it over, the edge stays.
  drawLine(display, 490, 150, 610, 150, 9);
  // The line has to be there before the house, and its 9 is neither the edge's 10 nor the lawn's
  // 2: a fill that replaced only black would stop at it and leave row 150 in 9.
  drawHouse(program);
  EXPECT_TRUE(testing::rectHasColour(display.surface, 552, 148, 610, 150, 2));
  EXPECT_EQ(pixel(480, 155), 10);
}

}  // namespace
}  // namespace talvex
