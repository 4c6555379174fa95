// The stored Earth picture: its byte layout, the globe it shows, loading it and blitting it.
#include "pictures/earth_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "display/sprites.h"
#include "platform/virtual/virtual_platform.h"
#include "support/pixel_grid.h"
#include "support/surface_compare.h"

namespace talvex {
namespace {

constexpr int SIZE = 100;
constexpr int PLANE_ROW_BYTES = 13;
constexpr int ROW_BYTES = 4 * PLANE_ROW_BYTES;

enum Colour : uint8_t { BLACK = 0, BLUE = 1, GREEN = 2, BROWN = 6, WHITE = 15 };

using Picture = std::array<std::array<uint8_t, SIZE>, SIZE>;  // [row][column]

// Byte i of the rows, the header words left out; each word holds its low byte first.
uint8_t rowByte(int index) {
  const uint16_t word = EARTH_PICTURE_WORDS[2 + index / 2];
  return static_cast<uint8_t>(index % 2 == 0 ? word & 0xFF : word >> 8);
}

// Read straight from the layout, apart from the display layer's sprite code: plane k of row y
// starts at byte 52 y + 13 k, pixel x is bit 7 - x mod 8 of its byte x div 8.
Picture decodeTable() {
  Picture picture{};
  for (int y = 0; y < SIZE; ++y) {
    for (int x = 0; x < SIZE; ++x) {
      uint8_t colour = 0;
      for (int plane = 0; plane < 4; ++plane) {
        const uint8_t byte = rowByte(y * ROW_BYTES + plane * PLANE_ROW_BYTES + x / 8);
        colour |= static_cast<uint8_t>(((byte >> (7 - x % 8)) & 1) << plane);
      }
      picture[y][x] = colour;
    }
  }
  return picture;
}

const Picture& earth() {
  static const Picture picture = decodeTable();
  return picture;
}

PixelGrid asGrid(const Picture& picture) {
  PixelGrid grid;
  for (const auto& row : picture) {
    std::string line;
    for (uint8_t colour : row) line += gridDigit(colour);
    grid.push_back(line);
  }
  return grid;
}

std::string rowText(int y) {
  return asGrid(earth())[y];
}

// The first and last column of row y that are not colour 0, or (-1, -1).
std::pair<int, int> globeSpan(int y) {
  int first = -1, last = -1;
  for (int x = 0; x < SIZE; ++x) {
    if (earth()[y][x] == BLACK) continue;
    if (first < 0) first = x;
    last = x;
  }
  return {first, last};
}

int countIn(int y, int fromX, int toX, uint8_t colour) {
  int count = 0;
  for (int x = fromX; x <= toX; ++x) count += earth()[y][x] == colour;
  return count;
}

TEST(EarthPictureTable, HeaderSaysOneHundredByOneHundredAndTheRowsFillTheRest) {
  EXPECT_EQ(EARTH_PICTURE_WORDS[0], 100);
  EXPECT_EQ(EARTH_PICTURE_WORDS[1], 100);
  EXPECT_EQ(EARTH_PICTURE_WORDS.size() * 2,
            spriteBytes(EARTH_PICTURE_WORDS[0], EARTH_PICTURE_WORDS[1]));
  EXPECT_EQ(EARTH_PICTURE_WORDS.size() * 2, 5204u);
}

TEST(EarthPictureTable, FillBitsAreSetInThePlaneOfValueOneAndClearInTheOthers) {
  for (int y = 0; y < SIZE; ++y) {
    for (int plane = 0; plane < 4; ++plane) {
      const uint8_t fill = rowByte(y * ROW_BYTES + plane * PLANE_ROW_BYTES + 12) & 0x0F;
      EXPECT_EQ(fill, plane == 0 ? 0x0F : 0x00) << "row " << y << ", plane " << plane;
    }
  }
}

TEST(EarthPictureGlobe, FillsRowsFiveToNinetyFiveAndColumnsFourToNinetyFour) {
  int top = SIZE, bottom = -1, left = SIZE, right = -1;
  for (int y = 0; y < SIZE; ++y) {
    for (int x = 0; x < SIZE; ++x) {
      if (earth()[y][x] == BLACK) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  EXPECT_EQ(top, 5);
  EXPECT_EQ(bottom, 95);
  EXPECT_EQ(left, 4);
  EXPECT_EQ(right, 94);
}

// Around (49, 50) with a radius of about 45: black beyond 46.5, the globe within 44 but for a
// few single black pixels, and each row one unbroken span.
TEST(EarthPictureGlobe, IsADiscAroundTheMiddle) {
  int blackInside = 0;
  for (int y = 0; y < SIZE; ++y) {
    for (int x = 0; x < SIZE; ++x) {
      const double distance = std::hypot(x - 49.0, y - 50.0);
      const uint8_t colour = earth()[y][x];
      if (distance > 46.5) {
        EXPECT_EQ(colour, BLACK) << "(" << x << ", " << y << ")";
      }
      if (distance < 44.0 && colour == BLACK) ++blackInside;
    }
  }
  EXPECT_LE(blackInside, 30);
  for (int y = 5; y <= 95; ++y) {
    const auto [first, last] = globeSpan(y);
    EXPECT_NEAR((first + last) / 2.0, 49.0, 1.0) << "row " << y;
    for (int x = first; x <= last; ++x) {
      if (earth()[y][x] != BLACK) continue;
      EXPECT_NE(earth()[y][x - 1], BLACK)
          << "two black pixels inside the globe at (" << x - 1 << "-" << x << ", " << y << ")";
    }
  }
}

TEST(EarthPictureGlobe, TopAndBottomRowsAreTheBlueRimAlone) {
  EXPECT_EQ(rowText(5), std::string(43, '.') + std::string(13, '1') + std::string(44, '.'));
  EXPECT_EQ(rowText(95), std::string(44, '.') + std::string(12, '1') + std::string(44, '.'));
}

TEST(EarthPictureGlobe, OutermostPixelOfNearlyEveryRowIsBlue) {
  int blueEdged = 0;
  for (int y = 5; y <= 95; ++y) {
    const auto [first, last] = globeSpan(y);
    blueEdged += earth()[y][first] == BLUE && earth()[y][last] == BLUE;
  }
  EXPECT_GE(blueEdged, 85) << "of 91 rows";
}

TEST(EarthPictureGlobe, RowFiftyCrossesBrownLandTheOceanAndGreenLand) {
  const std::string row = rowText(50);
  EXPECT_EQ(row.substr(0, 5), "....1") << row;
  EXPECT_EQ(row.substr(94), "1.....") << row;

  EXPECT_GE(countIn(50, 7, 18, BROWN), 10) << row;
  EXPECT_EQ(countIn(50, 7, 18, BLUE), 0) << row;

  // Ocean, broken only by single pixels of other colours.
  const int others = 31 - countIn(50, 19, 49, BLUE);
  EXPECT_GE(others, 1) << row;
  EXPECT_LE(others, 6) << row;
  for (int x = 20; x <= 49; ++x) {
    EXPECT_FALSE(row[x] != '1' && row[x - 1] != '1')
        << "columns " << x - 1 << "-" << x << ": " << row;
  }

  const int green = countIn(50, 58, 91, GREEN);
  EXPECT_GT(green, 17) << row;
  EXPECT_GE(green + countIn(50, 58, 91, BROWN), 30) << row;
}

// Share of the globe's pixels in the given rows and columns that satisfy the test.
template <typename Test>
double globeShare(int top, int bottom, int left, int right, Test test) {
  int globe = 0, matching = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      if (earth()[y][x] == BLACK) continue;
      ++globe;
      matching += test(earth()[y][x]);
    }
  }
  return globe == 0 ? 0.0 : static_cast<double>(matching) / globe;
}

bool isLand(uint8_t colour) {
  return colour == BROWN || colour == GREEN;
}

TEST(EarthPictureGlobe, LandCloudAndIceLieWhereTheEarthShowsThem) {
  // A large brown-and-green mass in the upper right and the centre right.
  EXPECT_GT(globeShare(10, 50, 50, 94, isLand), 0.45);
  EXPECT_GT(globeShare(10, 50, 50, 94, [](uint8_t c) { return c == GREEN; }), 0.1);
  EXPECT_GT(globeShare(10, 50, 50, 94, [](uint8_t c) { return c == BROWN; }), 0.1);
  EXPECT_GT(globeShare(40, 60, 60, 94, isLand), 0.5);

  // A brown coast down the left edge: brown just inside the rim on most rows.
  int brownCoastRows = 0;
  for (int y = 20; y <= 80; ++y) {
    const int first = globeSpan(y).first;
    brownCoastRows += countIn(y, first + 1, first + 6, BROWN) > 0;
  }
  EXPECT_GT(brownCoastRows, 30) << "of 61 rows";

  // Cloud bands over the left half rather than the right.
  int whiteLeft = 0, whiteRight = 0;
  for (int y = 0; y < SIZE; ++y) {
    whiteLeft += countIn(y, 4, 48, WHITE);
    whiteRight += countIn(y, 50, 94, WHITE);
  }
  EXPECT_GT(whiteLeft, 2 * whiteRight);
  // Bands: separate stretches of rows whose left half holds a good deal of white.
  int bands = 0;
  bool inBand = false;
  for (int y = 10; y <= 85; ++y) {
    const bool cloudy = countIn(y, 4, 48, WHITE) >= 5;
    bands += cloudy && !inBand;
    inBand = cloudy;
  }
  EXPECT_GE(bands, 2);

  // A white polar cap along the bottom.
  EXPECT_GT(globeShare(89, 94, 0, 99, [](uint8_t c) { return c == WHITE; }), 0.4);
}

struct ColourShare {
  uint8_t colour;
  double lowest;  // per cent of all 10,000 pixels
  double highest;
};

TEST(EarthPictureColours, ShareOfEachColourIsRoughlyThatOfAGlobeFromSpace) {
  std::array<int, 16> counts{};
  for (const auto& row : earth()) {
    for (uint8_t colour : row) ++counts[colour];
  }
  const std::vector<ColourShare> shares = {
      {BLACK, 33.0, 45.0},  // space around the globe
      {BLUE, 18.0, 38.0},   // ocean and rim
      {BROWN, 7.0, 16.0},   // dry land
      {GREEN, 4.0, 12.0},   // forest
      {WHITE, 3.0, 10.0},   // cloud and ice
  };
  for (const ColourShare& share : shares) {
    const double percent = counts[share.colour] / 100.0;
    EXPECT_GE(percent, share.lowest) << "colour " << int{share.colour};
    EXPECT_LE(percent, share.highest) << "colour " << int{share.colour};
  }
  for (uint8_t colour : {3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14}) {
    EXPECT_LT(counts[colour], 400) << "colour " << int{colour};
  }
}

class EarthPictureBlit : public ::testing::Test {
 protected:
  VirtualPlatform platform;
  Program program{platform};
  DisplaySurface& surface = program.display.surface;

  void SetUp() override { loadEarthPicture(program); }

  // Colours that change from pixel to pixel, like a field of stars but denser, so that any
  // pixel the blit wrongly touches shows.
  void paintStars() {
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      for (int x = 0; x < SCREEN_WIDTH; ++x) {
        putPixelUnchecked(surface, x, y, static_cast<uint8_t>((x * 5 + y * 11) % 16));
      }
    }
  }
};

TEST_F(EarthPictureBlit, LoadingCopiesTheTableWordForWord) {
  const std::vector<uint16_t> table(EARTH_PICTURE_WORDS.begin(), EARTH_PICTURE_WORDS.end());
  EXPECT_EQ(program.earthPicture.words, table);
}

TEST_F(EarthPictureBlit, OntoBlackShowsThePictureAndNothingElse) {
  putSprite(program.display, 270, 190, program.earthPicture, PutAction::Xor);
  EXPECT_TRUE(surfaceShows(surface, 270, 190, asGrid(earth())));
  EXPECT_TRUE(surfaceUniformOutside(surface, {270, 190, SIZE, SIZE}, BLACK));
}

TEST_F(EarthPictureBlit, TwiceAtTheSamePlaceRestoresTheScreen) {
  paintStars();
  const DisplaySurface before = surface;
  putSprite(program.display, 401, 77, program.earthPicture, PutAction::Xor);
  putSprite(program.display, 401, 77, program.earthPicture, PutAction::Xor);
  EXPECT_TRUE(surfacesMatch(surface, before));
}

// The fill bits would reach columns 100-103 of the picture; the globe's black border must leave
// the stars around it as they were.
TEST_F(EarthPictureBlit, TouchesNothingRightOfColumnNinetyNineOrBelowRowNinetyNine) {
  paintStars();
  const DisplaySurface before = surface;
  putSprite(program.display, 300, 200, program.earthPicture, PutAction::Xor);
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      const bool inPicture = x >= 300 && x < 300 + SIZE && y >= 200 && y < 200 + SIZE;
      const uint8_t expected =
          inPicture ? before.pixel(x, y) ^ earth()[y - 200][x - 300] : before.pixel(x, y);
      ASSERT_EQ(surface.pixel(x, y), expected) << "(" << x << ", " << y << ")";
    }
  }
}

}  // namespace
}  // namespace talvex
