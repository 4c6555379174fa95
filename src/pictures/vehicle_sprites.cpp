/*
 * Paints each vehicle on the visible screen from lines, boxes, ellipses and flood fills, then
 * captures it into the program's sprite slots before the next one is drawn. A recipe table drives
 * the loop and picks the sedan or the wagon shape with its body colour. Within a shape the order
 * of calls matters, because later strokes cover earlier ones: body first, then the black window
 * band, the pillars across it, the trim, and the wheels with their hubs last.
 */
#include "pictures/vehicle_sprites.h"

#include <span>

#include "display/drawing.h"
#include "display/sprites.h"
#include "display/text_output.h"

namespace talvex {
namespace {

constexpr int16_t TRIM_COLOUR = 8;  // sill, trim and bumper
constexpr int16_t DOOR_EDGE_COLOUR = 10;
constexpr int16_t WINDOW_COLOUR = 0;  // the windows are holes in the body
constexpr int16_t SEDAN_HUB_COLOUR = 15;

struct Segment {
  int16_t x1, y1, x2, y2;
};

void drawSegments(Display& display, std::span<const Segment> segments, int16_t colour) {
  for (const Segment& s : segments) drawLine(display, s.x1, s.y1, s.x2, s.y2, colour);
}

// An outline filled up to itself: every fill of a vehicle uses one colour as paint and border.
void drawFilledCircle(Display& display, int16_t cx, int16_t cy, float radius, int16_t seedX,
                      int16_t seedY, int16_t colour) {
  drawEllipse(display, cx, cy, radius, colour);
  // The fill spreads from the seed until it meets pixels of its own colour, so the seed must lie
  // inside the closed outline on a pixel of another colour.
  floodFill(display, seedX, seedY, colour, colour);
}

EllipseShape squeezedTo(float aspect) {
  EllipseShape shape;
  shape.aspect = aspect;
  return shape;
}

// The long flat body both shapes share: a squeezed ellipse, filled.
void drawBody(Display& display, int16_t colour) {
  // The radius of 34 runs along x, so the body reaches from 0 to 68; the aspect leaves about 34 *
  // 0.18 = 6 rows above and below y 15.
  drawEllipse(display, 34, 15, 34, colour, squeezedTo(0.18f));
  floodFill(display, 28, 18, colour, colour);
}

// Each wheel is filled before its hub, because the wheel's fill would otherwise paint over the
// hub. The hub colour must differ from the wheel colour, or the hub cannot be seen.
void drawWheelsAndHubs(Display& display, int16_t wheelColour, int16_t hubColour, float hubRadius) {
  drawFilledCircle(display, 12, 19, 5, 10, 21, wheelColour);
  drawFilledCircle(display, 59, 19, 5, 57, 21, wheelColour);
  drawFilledCircle(display, 12, 19, hubRadius, 12, 19, hubColour);
  drawFilledCircle(display, 59, 19, hubRadius, 59, 19, hubColour);
}

// Parallel slanted lines one pixel apart make a pillar thicker than one line: at y 13 these two
// pass through x 26 and 27.
constexpr Segment SEDAN_FRONT_PILLAR[] = {{32, 5, 20, 21}, {33, 5, 21, 21}};
constexpr Segment SEDAN_REAR_PILLAR[] = {
    {54, 5, 45, 20}, {54, 4, 46, 20}, {56, 5, 47, 20}, {57, 6, 48, 20}};
constexpr Segment SEDAN_DOOR_EDGES[] = {{27, 13, 25, 20}, {51, 13, 49, 20}};
constexpr Segment SEDAN_SILL_AND_TRIM[] = {{19, 17, 52, 17}, {3, 17, 5, 17}, {47, 13, 49, 13}};

constexpr Segment WAGON_PILLARS[] = {{28, 5, 16, 21}, {41, 5, 29, 21}, {54, 5, 42, 21}};
// These lines lie directly to the right of the last of WAGON_PILLARS, which starts at x 54, and
// thicken it into the broad rear pillar.
constexpr Segment WAGON_REAR_PILLAR[] = {{55, 5, 43, 20}, {56, 6, 44, 19}, {57, 6, 45, 19}};
constexpr Segment WAGON_DOOR_EDGES[] = {{23, 13, 21, 20}, {37, 13, 35, 20}, {51, 13, 49, 20}};
constexpr Segment WAGON_SILL_AND_TRIM[] = {
    {3, 17, 5, 17}, {19, 17, 52, 17}, {47, 13, 49, 13}, {32, 13, 34, 13}};

void drawWindowBand(Display& display) {
  // Blackens rows 9 to 11 of the filled body. It has to run after the body and before the pillars,
  // which divide the band into panes.
  drawBox(display, 22, 9, 63, 11, WINDOW_COLOUR, true);
}

// Which shape goes into which sprite, in the order they are drawn.
struct VehicleSpriteRecipe {
  int spriteNumber;
  bool wagon;
  int16_t bodyColour;
};
// Sprite numbers count from 1, and 1 to 6 each occur once, so the loop fills six different slots
// although the list is not in numeric order.
constexpr VehicleSpriteRecipe VEHICLE_SPRITE_RECIPES[] = {
    {1, false, 3}, {2, false, 6}, {3, false, 7}, {6, false, 9}, {4, true, 7}, {5, true, 2}};
constexpr int16_t WHEEL_COLOUR = 8;

}  // namespace

void drawSedanShape(Display& display, int16_t bodyColour, int16_t wheelColour) {
  // The fills stop at pixels of the body colour, so remains of an earlier picture could hold them
  // up, and would also end up in the captured sprite.
  clearScreen(display);
  drawBody(display, bodyColour);
  drawWindowBand(display);
  drawBox(display, 69, 11, 64, 14, bodyColour, true);   // block at the right end
  drawBox(display, 68, 16, 72, 19, TRIM_COLOUR, true);  // bumper
  drawLine(display, 14, 11, 34, 5, bodyColour);         // cabin outline
  // drawLineTo goes on from where the last line ended: the outline runs (14, 11), (34, 5), (56,
  // 5), (66, 13). No other drawing may come between these calls.
  drawLineTo(display, 56, 5, bodyColour);
  drawLineTo(display, 66, 13, bodyColour);
  drawLine(display, 35, 4, 53, 4, bodyColour);  // roof top
  drawSegments(display, SEDAN_FRONT_PILLAR, bodyColour);
  drawSegments(display, SEDAN_REAR_PILLAR, bodyColour);
  drawSegments(display, SEDAN_DOOR_EDGES, DOOR_EDGE_COLOUR);
  // Drawn after the door edges, so the sill at y 17 runs unbroken across them.
  drawSegments(display, SEDAN_SILL_AND_TRIM, TRIM_COLOUR);
  drawWheelsAndHubs(display, wheelColour, SEDAN_HUB_COLOUR, 2);
}

void drawWagonShape(Display& display, int16_t bodyColour, int16_t wheelColour, int16_t hubColour) {
  clearScreen(display);
  drawBody(display, bodyColour);
  drawEllipse(display, 41, 11, 27, bodyColour, squeezedTo(0.26f));  // the domed cabin
  floodFill(display, 42, 11, bodyColour, bodyColour);
  drawWindowBand(display);
  drawSegments(display, WAGON_PILLARS, bodyColour);
  drawSegments(display, WAGON_REAR_PILLAR, bodyColour);
  drawSegments(display, WAGON_DOOR_EDGES, DOOR_EDGE_COLOUR);
  drawSegments(display, WAGON_SILL_AND_TRIM, TRIM_COLOUR);
  drawWheelsAndHubs(display, wheelColour, hubColour, 3);
}

void makeVehicleSprites(Program& program) {
  Display& display = program.display;
  for (const VehicleSpriteRecipe& recipe : VEHICLE_SPRITE_RECIPES) {
    if (recipe.wagon) {
      // The wagon's hubs are in its body colour.
      drawWagonShape(display, recipe.bodyColour, WHEEL_COLOUR, recipe.bodyColour);
    } else {
      drawSedanShape(display, recipe.bodyColour, WHEEL_COLOUR);
    }
    // The capture must come before the next pass, whose shape starts by clearing the screen.
    // Sprite 6 goes to index 5.
    captureSprite(display, VEHICLE_LEFT, VEHICLE_TOP, VEHICLE_RIGHT, VEHICLE_BOTTOM,
                  program.vehicleSprites[recipe.spriteNumber - 1]);
  }
  clearScreen(display);
}

}  // namespace talvex
