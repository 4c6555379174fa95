/*
 * Turns surface pixels into rows of characters and back, and builds picture assertions on top.
 * surfaceShows brings the expected grid to the spelling renderGrid produces, compares the two
 * character by character and hands both to sideBySide when they differ. surfaceUniformOutside
 * works on the pixels directly and uses the digits for its message alone. Messages give surface
 * coordinates, not positions within the grid.
 */
#include "support/pixel_grid.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace talvex {
namespace {

bool onSurface(int x, int y) {
  return x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT;
}

// The right and bottom edges are excluded: {10, 20, 2, 1} holds (10, 20) and (11, 20) but not (12,
// 20).
bool inside(const PixelRect& rect, int x, int y) {
  return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

// The grids side by side, each row labelled with its surface y, and a third column marking the
// pixels that differ with 'X'.
std::string sideBySide(const PixelGrid& expected, const PixelGrid& actual, int top) {
  // The sizes of expected index actual as well, so both grids must have the same shape;
  // surfaceShows renders actual to fit.
  const std::size_t width = expected.empty() ? 0 : expected[0].size();
  const auto column = [&](std::string text) {
    // A column is at least as wide as its heading: a row of 3 characters is padded to 8, then 2
    // blanks separate it from the next.
    text.resize(std::max(width, std::string("expected").size()), ' ');
    return text + "  ";
  };
  std::ostringstream text;
  text << "      " << column("expected") << column("actual") << "differences\n";
  for (std::size_t row = 0; row < expected.size(); ++row) {
    std::string marks(expected[row].size(), ' ');
    for (std::size_t i = 0; i < marks.size(); ++i) {
      if (expected[row][i] != actual[row][i]) marks[i] = 'X';
    }
    // The stream forgets width after one output, so it is set again for each row label.
    text.width(4);
    text << top + static_cast<int>(row);
    text << "  " << column(expected[row]) << column(actual[row]) << marks << "\n";
  }
  return text.str();
}

}  // namespace

char gridDigit(uint8_t colour) {
  if (colour == 0) return '.';
  // Masking to the low four bits keeps the index within the 16 digits: colour 26 shows as 'a'.
  return "0123456789abcdef"[colour & 0xF];
}

uint8_t gridColour(char digit) {
  if (digit == '.' || digit == '0') return 0;
  if (digit >= '1' && digit <= '9') return static_cast<uint8_t>(digit - '0');
  if (digit >= 'a' && digit <= 'f') return static_cast<uint8_t>(digit - 'a' + 10);
  if (digit >= 'A' && digit <= 'F') return static_cast<uint8_t>(digit - 'A' + 10);
  throw std::invalid_argument(std::string("not a pixel grid character: '") + digit + "'");
}

PixelGrid renderGrid(const DisplaySurface& surface, int left, int top, int width, int height) {
  PixelGrid grid;
  for (int y = top; y < top + height; ++y) {
    std::string row;
    for (int x = left; x < left + width; ++x) {
      row += onSurface(x, y) ? gridDigit(surface.pixel(x, y)) : '?';
    }
    grid.push_back(row);
  }
  return grid;
}

void paintGrid(DisplaySurface& surface, int left, int top, const PixelGrid& grid) {
  for (std::size_t row = 0; row < grid.size(); ++row) {
    for (std::size_t i = 0; i < grid[row].size(); ++i) {
      const int x = left + static_cast<int>(i);
      const int y = top + static_cast<int>(row);
      // A character that falls off the surface is skipped before gridColour sees it, so even an
      // invalid one does not throw there.
      if (onSurface(x, y)) putPixelUnchecked(surface, x, y, gridColour(grid[row][i]));
    }
  }
}

::testing::AssertionResult surfaceShows(const DisplaySurface& surface, int left, int top,
                                        const PixelGrid& expected) {
  // Row 0 sets the width that the loops below index by, hence the check for ragged rows first. An
  // empty grid gets width 0 and matches.
  const std::size_t width = expected.empty() ? 0 : expected[0].size();
  for (std::size_t row = 0; row < expected.size(); ++row) {
    if (expected[row].size() != width) {
      return ::testing::AssertionFailure()
             << "expected grid row " << row << " has " << expected[row].size()
             << " characters, row 0 has " << width;
    }
  }
  // Normalise the expected grid ('0' and upper case) so that only colours are compared.
  PixelGrid wanted = expected;
  for (std::string& row : wanted) {
    // A character that stands for no colour, '?' included, throws here instead of failing the
    // assertion. Pixels off the surface can therefore not be expected: they render as '?' and
    // count as differing.
    for (char& digit : row) digit = gridDigit(gridColour(digit));
  }
  const PixelGrid actual =
      renderGrid(surface, left, top, static_cast<int>(width), static_cast<int>(expected.size()));
  int differing = 0;
  std::ostringstream first;
  for (std::size_t row = 0; row < wanted.size(); ++row) {
    for (std::size_t i = 0; i < width; ++i) {
      if (wanted[row][i] == actual[row][i]) continue;
      if (differing++ == 0) {
        first << "first at (" << left + static_cast<int>(i) << ", " << top + static_cast<int>(row)
              << "): expected '" << wanted[row][i] << "', got '" << actual[row][i] << "'";
      }
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "the " << width << " x " << wanted.size() << " region at (" << left << ", " << top
         << ") differs in " << differing << " pixel(s), " << first.str() << "\n"
         << sideBySide(wanted, actual, top);
}

::testing::AssertionResult surfaceUniformOutside(const DisplaySurface& surface, PixelRect region,
                                                 uint8_t colour) {
  constexpr int SHOWN = 5;
  int stray = 0;
  std::ostringstream examples;
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      if (inside(region, x, y) || surface.pixel(x, y) == colour) continue;
      // stray goes on counting after the examples stop, so the message has the full number but at
      // most SHOWN positions.
      if (stray++ < SHOWN) {
        examples << " (" << x << ", " << y << ") has '" << gridDigit(surface.pixel(x, y)) << "'";
      }
    }
  }
  if (stray == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << stray << " pixel(s) outside the " << region.width << " x " << region.height
         << " region at (" << region.x << ", " << region.y << ") are not '" << gridDigit(colour)
         << "'; for example" << examples.str();
}

}  // namespace talvex
