/*
 * Draws lines, boxes and single pixels straight into the surface's pixels. Each operation resolves
 * its colour through drawingColour, paints, and marks the area changed for the next
 * presentChanges. It then leaves lastPoint at its final coordinates, which is where drawLineTo
 * starts.
 */
#include "display/drawing.h"

#include <algorithm>

#include "display/drawing_support.h"
#include "display/text_cells.h"

namespace talvex {
namespace {

void drawOutline(DisplaySurface& surface, int x1, int y1, int x2, int y2, uint8_t colour) {
  rasterLine(surface, x1, y1, x2, y1, colour);
  rasterLine(surface, x1, y2, x2, y2, colour);
  rasterLine(surface, x1, y1, x1, y2, colour);
  rasterLine(surface, x2, y1, x2, y2, colour);
}

// Fast path: whole rows of the clipped rectangle at once.
void fillRectangle(DisplaySurface& surface, const ClipBox& box, uint8_t colour) {
  // Both edges belong to the box, so left 10 and right 12 make a width of 3. The row writes have
  // no bounds check of their own and need a box already clipped.
  const int width = box.right - box.left + 1;
  for (int y = box.top; y <= box.bottom; ++y) {
    std::fill_n(&surface.pixels[y * SCREEN_WIDTH + box.left], width, colour);
  }
}

}  // namespace

void drawLine(Display& display, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour) {
  DisplaySurface& surface = display.surface;
  rasterLine(surface, x1, y1, x2, y2, drawingColour(surface, colour));
  markChanged(surface, rectBetween(x1, y1, x2, y2));
  surface.lastPoint = {x2, y2};
}

void drawLineTo(Display& display, int16_t x2, int16_t y2, int16_t colour) {
  const Point from = display.surface.lastPoint;
  drawLine(display, from.x, from.y, x2, y2, colour);
}

void drawBox(Display& display, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t colour,
             bool filled) {
  DisplaySurface& surface = display.surface;
  const uint8_t paint = drawingColour(surface, colour);
  if (!filled) {
    drawOutline(surface, x1, y1, x2, y2, paint);
  } else if (const std::optional<ClipBox> box = clipToSurface(x1, y1, x2, y2)) {
    fillRectangle(surface, *box, paint);
    // Only a fill covers the characters inside the box, so the outline branch leaves the text
    // record alone.
    forgetTextUnder(surface,
                    {box->left, box->top, box->right - box->left + 1, box->bottom - box->top + 1});
  }
  markChanged(surface, rectBetween(x1, y1, x2, y2));
  surface.lastPoint = {x2, y2};
}

void setPixel(Display& display, int16_t x, int16_t y, int16_t colour) {
  DisplaySurface& surface = display.surface;
  // A box of one point serves as the bounds test that putPixelUnchecked does not make.
  if (clipToSurface(x, y, x, y)) {
    putPixelUnchecked(surface, x, y, drawingColour(surface, colour));
    markChanged(surface, {x, y, 1, 1});
  }
  // Moves even when the point lies off the surface and nothing was painted, so a following
  // drawLineTo still starts from there.
  surface.lastPoint = {x, y};
}

}  // namespace talvex
