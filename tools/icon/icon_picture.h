// The program's icon, drawn from its own pictures: the debt figure's "$" in its yellow on the
// black figure field with the green rim, inside the side panels' light blue and light magenta,
// with the cyan sedan of the automobile animation below it where the icon is large enough.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace talvex {

constexpr uint8_t TRANSPARENT = 0xFF;  // a pixel outside the icon's square

// A rectangle of colour indices 0-15 or TRANSPARENT, row by row.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;

  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The sizes of the hicolor icon theme the icon is made at.
constexpr std::array<int, 8> ICON_SIZES = {16, 22, 24, 32, 48, 64, 128, 256};

// The web page's icons: the favicon and the two sizes an installed web app is shown at.
constexpr int FAVICON_SIZE = 32;
constexpr std::array<int, 2> WEB_APP_ICON_SIZES = {192, 512};

// The pieces the icon is made of, each cut to the box around its visible pixels.
struct IconParts {
  Picture dollar;  // the "$" glyph of the program's font in colour 14; the rest TRANSPARENT
  Picture sedan;   // the sedan as the animation draws it in body colour 3; black where empty
};

// Draws the glyph and the sedan with the program's own routines.
IconParts takeIconParts();

// Each pixel of picture repeated factor x factor times (factor >= 1).
Picture scaledUp(const Picture& picture, int factor);

// The icon at size x size pixels. The "$" and the sedan are scaled by whole numbers only; the
// sedan is left out when it does not fit at its own size.
Picture drawIcon(int size, const IconParts& parts);

// The icon for systems that cut their own shape out of it (a circle, a rounded square): the
// square filled black, the icon drawn smaller in its middle so that its panel lies wholly inside
// the circle of 80 % of the size that every such shape keeps.
Picture drawMaskableIcon(int size, const IconParts& parts);

}  // namespace talvex
