#include "pictures/house.h"

#include <array>
#include <span>

#include "display/drawing.h"

namespace talvex {
namespace {

constexpr int16_t LAWN_EDGE_COLOUR = 10;
constexpr int16_t LAWN_COLOUR = 2;
constexpr int16_t GABLE_LINE_COLOUR = 1;
constexpr int16_t GABLE_COLOUR = 15;

struct FilledBox {
  int16_t x1, y1, x2, y2;
  int16_t colour;
};

// The body, drawn over the lawn before the dormer gables.
constexpr std::array<FilledBox, 3> BODY_BOXES = {{
    {510, 120, 600, 145, 15},  // wall
    {510, 90, 600, 120, 7},    // roof
    {505, 80, 510, 145, 4},    // chimney
}};

// Everything drawn after the gables, in order.
constexpr std::array<FilledBox, 16> DETAIL_BOXES = {{
    {530, 103, 540, 115, 15},  // left dormer window: frame, then pane
    {532, 105, 538, 113, 1},
    {573, 103, 583, 115, 15},  // right dormer window
    {575, 105, 581, 113, 1},
    {514, 125, 517, 135, 7},  // three windows, each a shutter, a pane and a shutter
    {518, 125, 528, 135, 1},
    {529, 125, 532, 135, 7},
    {557, 125, 560, 135, 7},
    {561, 125, 571, 135, 1},
    {572, 125, 575, 135, 7},
    {578, 125, 581, 135, 7},
    {582, 125, 592, 135, 1},
    {593, 125, 596, 135, 7},
    {540, 128, 549, 144, 7},  // door
    {542, 130, 547, 135, 1},  // door pane
    {538, 145, 551, 147, 4},  // step
}};

void drawBoxes(Display& display, std::span<const FilledBox> boxes) {
  for (const FilledBox& box : boxes)
    drawBox(display, box.x1, box.y1, box.x2, box.y2, box.colour, true);
}

void drawLawn(Display& display) {
  drawLine(display, 480, 155, 620, 155, LAWN_EDGE_COLOUR);
  drawLineTo(display, 590, 130, LAWN_EDGE_COLOUR);
  drawLineTo(display, 510, 130, LAWN_EDGE_COLOUR);
  drawLineTo(display, 480, 155, LAWN_EDGE_COLOUR);
  floodFill(display, 530, 140, LAWN_COLOUR, LAWN_EDGE_COLOUR);
}

}  // namespace

void drawDormer(Program& program, int16_t left, int16_t apex, int16_t right) {
  Display& display = program.display;
  drawLine(display, left, 103, apex, 97, GABLE_LINE_COLOUR);
  drawLineTo(display, right, 103, GABLE_LINE_COLOUR);
  drawLineTo(display, left, 103, GABLE_LINE_COLOUR);
  floodFill(display, apex, 100, GABLE_COLOUR, GABLE_LINE_COLOUR);
}

void drawHouse(Program& program) {
  drawLawn(program.display);
  drawBoxes(program.display, BODY_BOXES);
  drawDormer(program, 529, 535, 541);
  drawDormer(program, 572, 578, 584);
  drawBoxes(program.display, DETAIL_BOXES);
}

}  // namespace talvex
