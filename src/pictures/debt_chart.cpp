#include "pictures/debt_chart.h"

#include <cstdint>
#include <span>

#include "display/drawing.h"
#include "display/sprites.h"
#include "display/text_output.h"
#include "numbers/rounding.h"

namespace talvex {
namespace {

constexpr int16_t CHART_TEXT_COLOUR = 10;
constexpr int16_t MAIN_SCREEN_TEXT_COLOUR = 14;
constexpr int16_t HISTORY_COLOUR = 14;
constexpr int16_t WORST_CASE_COLOUR = 13;
constexpr int16_t CONSERVATIVE_COLOUR = 4;
constexpr int16_t CHART_BACKGROUND = 8;
constexpr int16_t MARKER_COLOUR = 15;

// The plot area inside the frame; the frame's top edge is the level of ten trillion dollars and
// each trillion is 20 rows.
constexpr int16_t FRAME_LEFT = 20;
constexpr int16_t FRAME_TOP = 228;
constexpr int16_t FRAME_RIGHT = 249;
constexpr int16_t FRAME_BOTTOM = 428;
constexpr int16_t ROWS_PER_TRILLION = 20;
constexpr int16_t BAR_BOTTOM = FRAME_BOTTOM - 1;

struct Bar {
  int16_t left;
  int16_t top;
};

// Each series is drawn as a whole, in this order, so that every projection column shows the
// conservative figure in front of the worst case.
constexpr Bar HISTORY_BARS[] = {{30, 412},  {53, 406},  {76, 397}, {100, 386},
                                {125, 377}, {150, 366}, {173, 349}};       // FY80-FY92
constexpr Bar WORST_CASE_BARS[] = {{197, 318}, {220, 275}, {243, 222}};    // FY94-FY98
constexpr Bar CONSERVATIVE_BARS[] = {{197, 326}, {220, 296}, {243, 259}};  // FY94-FY98
constexpr int16_t BAR_WIDTH = 6;

void drawBars(Display& display, std::span<const Bar> bars, int16_t colour) {
  for (const Bar& bar : bars) {
    drawBox(display, bar.left, bar.top, bar.left + BAR_WIDTH - 1, BAR_BOTTOM, colour, true);
  }
}

// A label's top row lies this far above its level, so that the level runs through its glyphs.
constexpr int16_t LABEL_ABOVE_LEVEL = 7;

// Blitted with Or: the blank right-hand part of label 10 overlaps the frame, which a redraw must
// leave as it is. Label 10 has two glyphs and starts one cell further left, so that its last
// digit lines up with the others.
void putValueLabels(Program& program) {
  for (int16_t n = 1; n <= 9; ++n) {
    const int16_t level = FRAME_BOTTOM - ROWS_PER_TRILLION * n;
    putSprite(program.display, 8, level - LABEL_ABOVE_LEVEL, program.digitSprites[n - 1],
              PutAction::Or);
  }
  putSprite(program.display, 0, FRAME_TOP - LABEL_ABOVE_LEVEL, program.digitSprites[9],
            PutAction::Or);
}

void drawLegend(Display& display) {
  setCursor(display, 29, 4);
  drawBox(display, 12, 452, 18, 458, CONSERVATIVE_COLOUR, true);
  printText(display, "= Conservative,", false);
  setCursor(display, 29, 21);
  drawBox(display, 147, 452, 153, 458, WORST_CASE_COLOUR, true);
  printText(display, "= Worst Case", false);
}

void drawFrameAndGrid(Display& display) {
  drawBox(display, FRAME_LEFT, FRAME_TOP, FRAME_RIGHT, FRAME_BOTTOM, CHART_TEXT_COLOUR, false);
  drawBox(display, FRAME_LEFT + 1, FRAME_TOP + 1, FRAME_RIGHT - 1, FRAME_BOTTOM - 1,
          CHART_BACKGROUND, true);
  for (int16_t trillions = 9; trillions >= 1; --trillions) {
    const int16_t y = FRAME_BOTTOM - ROWS_PER_TRILLION * trillions;
    drawLine(display, FRAME_LEFT, y, FRAME_RIGHT, y, FOREGROUND);
  }
}

// Rows the mark rises above its place at no growth: 3 for each $100,000,000,000.
double markerRise(const DebtFigures& figures) {
  return floorValue((figures.debtNow - figures.debtAtYearStart) * 3 / 100000000000.0);
}

// A filled box over the marker's columns between two single-precision rows. Far from the chart a
// row may not fit a pixel coordinate; the overflow then costs only this box, never the caller's
// markerShown.
void drawMarkerBox(Display& display, float top, float bottom, int16_t colour) {
  guardStep(display.recovery, [&] {
    drawBox(display, 185, roundToInteger(top), 190, roundToInteger(bottom), colour, true);
  });
}

}  // namespace

void drawDebtChart(Program& program) {
  Display& display = program.display;
  setColor(display, CHART_TEXT_COLOUR);
  putValueLabels(program);
  drawLegend(display);
  setCursor(display, 28, 1);
  printText(display, "FY 80 82 84 86 88 90 92 94 96 98", true);
  drawFrameAndGrid(display);
  drawBars(display, HISTORY_BARS, HISTORY_COLOUR);
  drawBars(display, WORST_CASE_BARS, WORST_CASE_COLOUR);
  drawBars(display, CONSERVATIVE_BARS, CONSERVATIVE_COLOUR);
  setCursor(display, 18, 5);
  printText(display, "< Trillions of Dollars", true);
  setColor(display, MAIN_SCREEN_TEXT_COLOUR);
}

void chartMarkerOn(Program& program) {
  const double rise = markerRise(program.figures);
  const float top = static_cast<float>(347 - rise);
  const float bottom = top + 2;
  drawMarkerBox(program.display, top, bottom, MARKER_COLOUR);
  program.figures.markerShown = 1;
}

void chartMarkerOff(Program& program) {
  const double rise = markerRise(program.figures);
  const float top = static_cast<float>(346 - rise);
  const float bottom = top + 3;
  drawMarkerBox(program.display, top, bottom, CHART_BACKGROUND);
  program.figures.markerShown = 0;
}

}  // namespace talvex
