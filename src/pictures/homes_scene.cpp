#include "pictures/homes_scene.h"

#include <array>
#include <string>

#include "display/drawing.h"
#include "display/print_number.h"
#include "display/text_output.h"
#include "numbers/rounding.h"
#include "pictures/house.h"
#include "pictures/scene_pause.h"
#include "pictures/screen_parts.h"
#include "pictures/starfield_and_earth.h"
#include "state/home_figures.h"

namespace talvex {
namespace {

constexpr int16_t ARC_COLOUR = 9;  // the line of homes, its rings and arrowheads

struct Arc {
  int16_t cx, cy;
  float radius;
  float start, end;
  float aspect;
};

// Counter-clockwise from start to end. The rings leave out their upper middle, about 1.1 to 2.1
// radians, where they pass behind the globe.
constexpr Arc UPPER_ARC = {422, 154, 120, 6.28f, 4.77f, 0.28f};
constexpr Arc LOWER_ARC = {422, 199, 120, 2.7f, 5.0f, 0.28f};
constexpr std::array<Arc, 4> RINGS = {{
    {392, 174, 80, 2.05f, 1.17f, 0.2f},
    {392, 178, 80, 2.1f, 1.14f, 0.2f},
    {392, 182, 80, 2.12f, 1.12f, 0.2f},
    {392, 186, 80, 2.13f, 1.1f, 0.2f},
}};

// A solid triangle: outlined from its tip round the two back corners, then filled from inside.
struct Arrowhead {
  Point tip, firstCorner, secondCorner, inside;
};
constexpr Arrowhead UPPER_ARROWHEAD = {{447, 121}, {457, 125}, {457, 117}, {455, 121}};
constexpr Arrowhead LOWER_ARROWHEAD = {{447, 232}, {437, 236}, {437, 228}, {439, 232}};

constexpr float FIRST_PAUSE_SECONDS = 0.6f;
constexpr float HOUSE_PAUSE_SECONDS = 0.3f;
constexpr float RING_PAUSE_SECONDS = 0.4f;

void drawArc(Display& display, const Arc& arc) {
  drawEllipse(display, arc.cx, arc.cy, arc.radius, ARC_COLOUR, {arc.start, arc.end, arc.aspect});
}

void drawRing(Display& display, const Arc& ring) {
  drawArc(display, ring);
  pauseScene(display, RING_PAUSE_SECONDS);
}

void drawArrowhead(Display& display, const Arrowhead& head) {
  drawLine(display, head.tip.x, head.tip.y, head.firstCorner.x, head.firstCorner.y, ARC_COLOUR);
  drawLineTo(display, head.secondCorner.x, head.secondCorner.y, ARC_COLOUR);
  drawLineTo(display, head.tip.x, head.tip.y, ARC_COLOUR);
  floodFill(display, head.inside.x, head.inside.y, ARC_COLOUR, ARC_COLOUR);
}

// The automobile heading is one character shorter than the new one, so it is blanked first.
void replaceHeading(Display& display) {
  setCursor(display, 3, 35);
  printText(display, std::string(39, ' '), false);
  setCursor(display, 3, 35);
  printText(display, "   National Debt in House Equivalents   ", true);
}

// The count at the left of the globe, with the word under it.
void printTimesCount(Display& display, const HomeFigures& homes) {
  setCursor(display, 10, 34);
  printNumber(display, homes.timesAroundEarth, false);
  setCursor(display, 11, 34);
  printText(display, "Times", true);
}

void printMiles(Display& display, const HomeFigures& homes) {
  printPicture(display, MILES_PICTURE, floorValue(homes.milesOfHomes), false);
}

// Below the house and right of the globe, in the animation frame.
void printFrameTexts(Display& display, const HomeFigures& homes) {
  setCursor(display, 11, 64);
  printNumber(display, homes.millionHomes, false);
  printText(display, "Million", false);
  setCursor(display, 12, 67);
  printText(display, "Homes", true);
  setCursor(display, 15, 57);
  printMiles(display, homes);
  printText(display, " miles", false);
}

// In the info box; row 25 stays blank.
void printInfoTexts(Display& display, const HomeFigures& homes) {
  setCursor(display, 21, 36);
  printNumber(display, homes.millionHomes, false);
  printText(display, "Million homes ($100,000.00 each)", true);
  setCursor(display, 22, 37);
  printText(display, "A line of homes extending:", false);
  setCursor(display, 23, 37);
  printMiles(display, homes);
  printText(display, " miles, or", false);
  setCursor(display, 24, 38);
  printNumber(display, homes.timesAroundEarth, false);
  printText(display, "times around the earth.", true);
  setCursor(display, 26, 37);
  printText(display, "At 55 mph, it would take", false);
  printNumber(display, homes.drivingDays, false);
  printText(display, "days", true);
  setCursor(display, 27, 37);
  printText(display, "to drive by all of these homes.", true);
}

}  // namespace

void showHomesScene(Program& program) {
  Display& display = program.display;
  guardStep(display.recovery, [&] { computeHomeFigures(program); });
  const HomeFigures& homes = program.homeFigures;
  replaceHeading(display);
  drawStarfieldAndEarth(program);
  pauseScene(display, FIRST_PAUSE_SECONDS);
  drawArrowhead(display, UPPER_ARROWHEAD);
  // The lawn and the chimney, drawn next, cover the arc's first stretch: the line of homes
  // seems to leave from the house.
  drawArc(display, UPPER_ARC);
  drawHouse(program);
  pauseScene(display, HOUSE_PAUSE_SECONDS);
  drawRing(display, RINGS[0]);
  printTimesCount(display, homes);
  for (std::size_t ring = 1; ring < RINGS.size(); ++ring) drawRing(display, RINGS[ring]);
  drawArrowhead(display, LOWER_ARROWHEAD);
  drawArc(display, LOWER_ARC);
  drawInfoFrame(program);
  printFrameTexts(display, homes);
  printInfoTexts(display, homes);
  // The key that ends the hold only ends it; it is never carried out as a command.
  holdForKey(display, HOMES_HOLD_SECONDS);
  program.figures.autoMode = 1;
}

}  // namespace talvex
