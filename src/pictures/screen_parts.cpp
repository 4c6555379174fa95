/*
 * Paints the main screen's panels, boxes and text lines at fixed places, taking the figures from
 * the program state. Later drawing covers earlier drawing, so a box has to be painted before the
 * text that stands in it. The text colour is shared state: some parts set it and leave it in
 * force, others print in whatever colour they find.
 */
#include "pictures/screen_parts.h"

#include <array>

#include "display/drawing.h"
#include "display/print_number.h"
#include "display/text_output.h"
#include "numbers/checked_arithmetic.h"

namespace talvex {
namespace {

struct PanelBox {
  int16_t x1, y1, x2, y2;
  int16_t colour;
  bool filled;
};

// Each panel: a light blue field, a light magenta field inside it, a red edge and a black figure
// field with a green rim.
constexpr std::array<PanelBox, 10> SIDE_PANEL_BOXES = {{
    {24, 60, 237, 116, 9, true},
    {34, 70, 227, 106, 13, true},
    {45, 80, 222, 99, 4, true},
    {43, 78, 218, 95, 0, true},
    {43, 78, 219, 96, 2, false},
    {24, 156, 237, 212, 9, true},
    {34, 166, 227, 202, 13, true},
    {83, 176, 175, 195, 4, true},
    {81, 174, 171, 191, 0, true},
    {81, 174, 172, 192, 2, false},
}};

void printBurdenPerTaxpayer(Program& program) {
  const DebtFigures& figures = program.figures;
  setCursor(program.display, 12, 12);
  printPicture(program.display, BURDEN_PICTURE, divideChecked(figures.debtNow, figures.taxpayers),
               true);
}

void printTotal(Program& program) {
  setCursor(program.display, 6, 7);
  printPicture(program.display, TOTAL_PICTURE, program.figures.debtNow, true);
}

}  // namespace

void printPerCapitaLine(Program& program) {
  setCursor(program.display, 25, 38);
  printText(program.display, "Debt Burden per Capita = ", false);
  printPicture(program.display, BURDEN_PICTURE, program.figures.perCapita, true);
}

void printCommandLine(Program& program) {
  setCursor(program.display, 30, 1);
  setColor(program.display, 3);
  // No line end: on row 30 it would scroll the screen.
  printText(program.display, "Press [H]elp,[P]ork,[S]&L,[T]oggle,[U]pdate,[Q]uit", false);
}

void printAnimationTitle(Program& program) {
  setCursor(program.display, 3, 35);
  printText(program.display, "Debt Increase in Automobile Equivalents", true);
}

void printBurdenLabel(Program& program) {
  setCursor(program.display, 9, 5);
  printText(program.display, "Debt Burden per Taxpayer", true);
}

// Two separate steps: with the recovery installed, a run error in the burden still lets the total
// print.
void showFigures(Program& program) {
  guardStep(program.display.recovery, [&] { printBurdenPerTaxpayer(program); });
  guardStep(program.display.recovery, [&] { printTotal(program); });
}

// The table order matters: the black field covers all but the right and bottom edges of the red
// box, which then look like a shadow.
void drawSidePanels(Program& program) {
  for (const PanelBox& box : SIDE_PANEL_BOXES) {
    drawBox(program.display, box.x1, box.y1, box.x2, box.y2, box.colour, box.filled);
  }
}

// Two overlapping boxes make an L: the second stops at x 249, just left of the animation frame.
void clearLowerLeft(Program& program) {
  drawBox(program.display, 0, 300, 635, 479, 0, true);
  drawBox(program.display, 0, 220, 249, 479, 0, true);
}

// The info box comes before the per-capita line, which lies inside it and would be blanked
// otherwise.
void drawFigureLabels(Program& program) {
  setColor(program.display, 10);
  printBurdenLabel(program);
  drawInfoFrame(program);
  printPerCapitaLine(program);
  setColor(program.display, 14);
}

// Each box covers the middle of the one before, leaving a ring 3 pixels wide (x 261-263 on the
// left).
void drawInfoFrame(Program& program) {
  drawBox(program.display, 258, 302, 635, 459, 0, true);
  drawBox(program.display, 261, 307, 612, 446, 3, true);
  drawBox(program.display, 264, 310, 609, 443, 0, true);
}

// The per-capita line stands in the info box, not in this frame; printing it here again turns it
// from colour 10 to 14.
void drawAnimationFrame(Program& program) {
  drawBox(program.display, 250, 55, 620, 300, 3, true);
  drawBox(program.display, 254, 59, 616, 295, 8, true);
  setColor(program.display, 14);
  printPerCapitaLine(program);
}

}  // namespace talvex
