#include "icon_picture.h"

#include <algorithm>

#include "display/display.h"
#include "display/glyphs.h"
#include "pictures/vehicle_sprites.h"
#include "platform/virtual/virtual_platform.h"

namespace talvex {
namespace {

// The colours of the main screen's figure panels and of the debt figure.
constexpr uint8_t PANEL_FIELD = 9;
constexpr uint8_t PANEL_INNER_FIELD = 13;
constexpr uint8_t PANEL_EDGE = 4;
constexpr uint8_t FIGURE_FIELD = 0;
constexpr uint8_t FIGURE_RIM = 2;
constexpr uint8_t FIGURE_COLOUR = 14;
constexpr uint8_t SEDAN_BODY = 3;  // the colour of the first vehicle sprite
constexpr uint8_t SEDAN_WHEELS = 8;

struct Box {
  int left, top, width, height;
  Box inset(int by) const { return {left + by, top + by, width - 2 * by, height - 2 * by}; }
};

// The part of picture inside the smallest box holding every pixel that differs from empty.
Picture trimmed(const Picture& picture, uint8_t empty) {
  int left = picture.width, top = picture.height, right = -1, bottom = -1;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.at(x, y) == empty) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  Picture cut{std::max(0, right - left + 1), std::max(0, bottom - top + 1), {}};
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) cut.pixels.push_back(picture.at(x, y));
  }
  return cut;
}

Picture dollarGlyph() {
  Picture glyph{GLYPH_WIDTH, GLYPH_HEIGHT, {}};
  for (const uint8_t row : VGA_GLYPHS['$']) {
    for (int x = 0; x < GLYPH_WIDTH; ++x) {
      glyph.pixels.push_back((row >> (GLYPH_WIDTH - 1 - x)) & 1 ? FIGURE_COLOUR : TRANSPARENT);
    }
  }
  return trimmed(glyph, TRANSPARENT);
}

Picture sedanPicture() {
  VirtualPlatform platform;
  Display display(platform);
  drawSedanShape(display, SEDAN_BODY, SEDAN_WHEELS);
  Picture screen{VEHICLE_RIGHT + 1, VEHICLE_BOTTOM + 1, {}};
  for (int y = 0; y < screen.height; ++y) {
    for (int x = 0; x < screen.width; ++x) screen.pixels.push_back(display.surface.pixel(x, y));
  }
  return trimmed(screen, 0);
}

void fill(Picture& icon, const Box& box, uint8_t colour) {
  for (int y = box.top; y < box.top + box.height; ++y) {
    for (int x = box.left; x < box.left + box.width; ++x) {
      icon.pixels[static_cast<size_t>(y) * icon.width + x] = colour;
    }
  }
}

// Puts picture with its top-left corner at (left, top), leaving its TRANSPARENT pixels out.
void place(Picture& icon, const Picture& picture, int left, int top) {
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const uint8_t colour = picture.at(x, y);
      if (colour != TRANSPARENT) {
        icon.pixels[static_cast<size_t>(top + y) * icon.width + left + x] = colour;
      }
    }
  }
}

// The largest whole factor at which a width x height picture fits into room, or 0.
int fittingFactor(int width, int height, int roomWidth, int roomHeight) {
  return std::max(0, std::min(roomWidth / width, roomHeight / height));
}

// The panel around the figure field, as on the main screen: light blue, light magenta inside it,
// and the black field with its green rim over a red edge that shows below and to the right.
// Small icons have room only for the field. Returns the room for the pictures inside the rim.
Box drawPanel(Picture& icon) {
  const int size = icon.width;
  const int unit = std::max(1, size / 32);
  Box field{0, 0, size, size};
  if (size >= 32) {
    field = field.inset(size / 16);  // a transparent margin, as icon themes leave
    fill(icon, field, PANEL_FIELD);
    field = field.inset(unit);
    fill(icon, field, PANEL_INNER_FIELD);
    field = field.inset(unit);
    fill(icon, {field.left + unit, field.top + unit, field.width - unit, field.height - unit},
         PANEL_EDGE);
    field = {field.left, field.top, field.width - unit, field.height - unit};
  }
  fill(icon, field, FIGURE_RIM);
  field = field.inset(unit);
  fill(icon, field, FIGURE_FIELD);
  // Below 32 pixels the "$" needs the whole field.
  return size >= 32 ? field.inset(unit) : field;
}

}  // namespace

IconParts takeIconParts() {
  return {dollarGlyph(), sedanPicture()};
}

Picture scaledUp(const Picture& picture, int factor) {
  Picture scaled{picture.width * factor, picture.height * factor, {}};
  scaled.pixels.reserve(static_cast<size_t>(scaled.width) * scaled.height);
  for (int y = 0; y < scaled.height; ++y) {
    for (int x = 0; x < scaled.width; ++x)
      scaled.pixels.push_back(picture.at(x / factor, y / factor));
  }
  return scaled;
}

Picture drawIcon(int size, const IconParts& parts) {
  Picture icon{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size, TRANSPARENT)};
  const Box room = drawPanel(icon);
  const Picture& sedan = parts.sedan;
  const Picture& dollar = parts.dollar;

  // The sedan at its own size or larger, when that leaves the "$" at least twice its own.
  const int gap = std::max(1, size / 64);
  int sedanFactor = fittingFactor(sedan.width, sedan.height, room.width, room.height);
  if (sedanFactor > 0) {
    const int left = room.height - sedan.height * sedanFactor - gap;
    if (fittingFactor(dollar.width, dollar.height, room.width, left) < 2) sedanFactor = 0;
  }
  const int sedanHeight = sedanFactor > 0 ? sedan.height * sedanFactor + gap : 0;
  const int dollarFactor =
      fittingFactor(dollar.width, dollar.height, room.width, room.height - sedanHeight);
  if (dollarFactor == 0) return icon;

  const Picture bigDollar = scaledUp(dollar, dollarFactor);
  const int contentHeight = bigDollar.height + sedanHeight;
  const int top = room.top + (room.height - contentHeight) / 2;
  place(icon, bigDollar, room.left + (room.width - bigDollar.width) / 2, top);
  if (sedanFactor > 0) {
    const Picture bigSedan = scaledUp(sedan, sedanFactor);
    place(icon, bigSedan, room.left + (room.width - bigSedan.width) / 2,
          top + bigDollar.height + gap);
  }
  return icon;
}

Picture drawMaskableIcon(int size, const IconParts& parts) {
  // At 5/8 of the size, the panel (inside its own margin of 1/16) reaches to 0.39 of the size
  // from the middle at its corners.
  const int innerSize = size * 5 / 8;
  const Picture inner = drawIcon(innerSize, parts);
  Picture icon{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size, 0)};
  place(icon, inner, (size - innerSize) / 2, (size - innerSize) / 2);
  return icon;
}

}  // namespace talvex
