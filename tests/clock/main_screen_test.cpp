// The main screen as start-up builds it: texts, colours, panels, frames and the chart.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "numbers/number_text.h"
#include "pictures/screen_parts.h"
#include "support/program_run.h"
#include "support/screen_text.h"

namespace talvex {
namespace {

using testing::ProgramRun;
using testing::seconds;

class MainScreen : public ::testing::Test {
 protected:
  // Stops half a second in: start-up is done and a few ticks have passed.
  MainScreen() { run.runUntil(seconds(0.5)); }
  ProgramRun run;
  const Display& display() { return run.program.display; }
  // Takes x before y, counted in pixels, while rowText and cellColour take a text row first.
  uint8_t pixel(int x, int y) { return run.program.display.surface.pixel(x, y); }
};

struct PlacedText {
  int row, column;
  std::string text;
  uint8_t colour;
};

TEST_F(MainScreen, ShowsItsTextsWhereAndInTheColourTheyBelong) {
  const std::vector<PlacedText> texts = {
      {1, 26, "U.S. NATIONAL DEBT - 1993", 15},
      {3, 4, "Debt Increase in Real Time", 10},
      {3, 35, "Debt Increase in Automobile Equivalents", 10},
      {9, 5, "Debt Burden per Taxpayer", 10},
      {25, 38, "Debt Burden per Capita = ", 14},
      {30, 1, "Press [H]elp,[P]ork,[S]&L,[T]oggle,[U]pdate,[Q]uit", 3},
  };
  for (const PlacedText& t : texts) {
    const std::string row = rowText(display(), t.row);
    // Columns count from 1 and string positions from 0, so the title at column 26 is compared from
    // index 25.
    EXPECT_EQ(row.substr(t.column - 1, t.text.size()), t.text) << "row " << t.row;
    // Only the cell of the first character is checked for colour.
    EXPECT_EQ(cellColour(display(), t.row, t.column), t.colour) << t.text;
  }
}

TEST_F(MainScreen, ShowsTheFiguresInTheirPictures) {
  const DebtFigures& figures = run.program.figures;
  const std::string total = formatPicture(TOTAL_PICTURE, figures.debtNow);
  // Index 6 is column 7, the cell whose colour is checked next.
  EXPECT_EQ(rowText(display(), 6).substr(6, total.size()), total);
  EXPECT_EQ(cellColour(display(), 6, 7), 14);
  // Worked out again from the present debtNow, so the screen must have kept up with the latest
  // tick.
  const std::string perTaxpayer =
      formatPicture(BURDEN_PICTURE, figures.debtNow / figures.taxpayers);
  EXPECT_EQ(rowText(display(), 12).substr(11, perTaxpayer.size()), perTaxpayer);
  EXPECT_EQ(cellColour(display(), 12, 12), 14);
  // The per-capita figure is the one computed when the screen was built.
  const std::string perCapita = formatPicture(BURDEN_PICTURE, figures.perCapita);
  // The label starts at column 38 and is 25 characters long, so the figure starts at column 63,
  // index 62.
  EXPECT_EQ(rowText(display(), 25).substr(62, perCapita.size()), perCapita);
  // Exact comparison works because floats of this size lie 16 apart and 248709872 is a multiple of
  // 16.
  EXPECT_EQ(figures.population, 248709872.0f);
}

TEST_F(MainScreen, DrawsTheTwoPanelsInTheirColours) {
  struct Probe {
    int x, y;
    uint8_t colour;
    const char* what;
  };
  // Neighbouring probes pin an edge to the pixel: (219, 96) is still rim and (220, 97) already
  // red, so a shift by one fails.
  const std::vector<Probe> probes = {
      {24, 60, 9, "upper panel, light blue field"},
      {237, 116, 9, "its far corner"},
      {34, 70, 13, "light magenta field"},
      {43, 78, 2, "green rim"},
      {219, 96, 2, "rim's far corner"},
      {220, 97, 4, "red edge below right"},
      {222, 99, 4, "red edge's far corner"},
      {44, 79, 0, "black figure field"},
      {24, 156, 9, "lower panel, light blue field"},
      {227, 202, 13, "light magenta"},
      {81, 174, 2, "lower green rim"},
      {172, 192, 2, "lower rim's far corner"},
      {175, 195, 4, "lower red edge"},
      {82, 175, 0, "lower black field"},
  };
  for (const Probe& p : probes) EXPECT_EQ(pixel(p.x, p.y), p.colour) << p.what;
}

TEST_F(MainScreen, DrawsTheAnimationFrameAndTheInfoBox) {
  EXPECT_EQ(pixel(250, 55), 3);
  EXPECT_EQ(pixel(253, 200), 3);
  EXPECT_EQ(pixel(620, 300), 3);
  // Cars are drawn onto this grey by exclusive-or, so another field colour would change how they
  // look.
  EXPECT_EQ(pixel(254, 59), 8);
  EXPECT_EQ(pixel(616, 295), 8);
  EXPECT_EQ(pixel(260, 305), 0);  // info box: black outer band
  EXPECT_EQ(pixel(261, 307), 3);  // cyan ring, three pixels wide
  EXPECT_EQ(pixel(263, 309), 3);
  EXPECT_EQ(pixel(264, 310), 0);  // black field
  EXPECT_EQ(pixel(612, 446), 3);
  EXPECT_EQ(pixel(635, 459), 0);
}

TEST_F(MainScreen, DrawsTheChartInTheLowerLeft) {
  EXPECT_EQ(pixel(20, 228), 10);   // frame
  EXPECT_EQ(pixel(100, 300), 8);   // chart field
  EXPECT_EQ(pixel(30, 427), 14);   // FY80 bar
  // Same x at two heights; y grows downwards, so 240 lies above 300 in the bar.
  EXPECT_EQ(pixel(243, 240), 13);  // FY98: worst case above the conservative top
  EXPECT_EQ(pixel(243, 300), 4);
  // "FY" and ten years of three characters each make 32.
  EXPECT_EQ(rowText(display(), 28).substr(0, 32), "FY 80 82 84 86 88 90 92 94 96 98");
}

TEST_F(MainScreen, LeavesTheForegroundYellowAndStartsAFrame) {
  const DebtFigures& figures = run.program.figures;
  EXPECT_EQ(display().surface.foreground, 14);
  EXPECT_EQ(figures.autoMode, 1);
  // Together with carX this is the first car's place, still unfilled.
  EXPECT_EQ(figures.carY, 68);
  EXPECT_EQ(figures.carX, 263);
}

}  // namespace
}  // namespace talvex
