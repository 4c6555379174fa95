// Flood fill by horizontal runs, with an explicit stack of seeds.
#include <algorithm>
#include <vector>

#include "display/drawing.h"
#include "display/drawing_support.h"

namespace talvex {
namespace {

struct Seed {
  int x;
  int y;
};

class RunFiller {
 public:
  RunFiller(DisplaySurface& surface, uint8_t paint, uint8_t border)
      : surface_(surface), paint_(paint), border_(border) {}

  void fillFrom(int x, int y) {
    seeds_.push_back({x, y});
    while (!seeds_.empty()) {
      const Seed seed = seeds_.back();
      seeds_.pop_back();
      fillRun(seed);
    }
    extent_.markOn(surface_);
  }

 private:
  const uint8_t* row(int y) const { return &surface_.pixels[y * SCREEN_WIDTH]; }

  // Paints the run through the seed and seeds the rows above and below, unless the run was in the
  // paint colour already: such a run stops the fill, which is what guarantees it ends.
  void fillRun(Seed seed) {
    const uint8_t* pixels = row(seed.y);
    if (pixels[seed.x] == border_) return;  // painted in the border colour since it was seeded
    int left = seed.x;
    int right = seed.x;
    while (left > SURFACE_BOX.left && pixels[left - 1] != border_) --left;
    while (right < SURFACE_BOX.right && pixels[right + 1] != border_) ++right;
    const uint8_t* first = pixels + left;
    const uint8_t* last = pixels + right + 1;
    if (std::all_of(first, last, [this](uint8_t pixel) { return pixel == paint_; })) return;

    std::fill(&surface_.pixels[seed.y * SCREEN_WIDTH + left],
              &surface_.pixels[seed.y * SCREEN_WIDTH + right + 1], paint_);
    extent_.addRow(left, right, seed.y);
    if (seed.y > SURFACE_BOX.top) seedRunsOf(seed.y - 1, left, right);
    if (seed.y < SURFACE_BOX.bottom) seedRunsOf(seed.y + 1, left, right);
  }

  // One seed for every run of non-border pixels in row y that meets x from left to right.
  void seedRunsOf(int y, int left, int right) {
    const uint8_t* pixels = row(y);
    for (int x = left; x <= right; ++x) {
      if (pixels[x] == border_) continue;
      seeds_.push_back({x, y});
      while (x < right && pixels[x + 1] != border_) ++x;
    }
  }

  DisplaySurface& surface_;
  uint8_t paint_;
  uint8_t border_;
  std::vector<Seed> seeds_;
  DrawnExtent extent_;
};

}  // namespace

void floodFill(Display& display, int16_t x, int16_t y, int16_t paint, int16_t border) {
  DisplaySurface& surface = display.surface;
  surface.lastPoint = {x, y};
  if (!clipToSurface(x, y, x, y)) return;
  const uint8_t paintColour = drawingColour(surface, paint);
  // A border of -1 means the paint colour, not the foreground.
  const uint8_t borderColour = border == -1 ? paintColour : drawingColour(surface, border);
  if (surface.pixel(x, y) == borderColour) return;
  RunFiller(surface, paintColour, borderColour).fillFrom(x, y);
}

}  // namespace talvex
