#include "pictures/vehicle_sprites.h"

#include <gtest/gtest.h>

#include <array>

#include "display/sprites.h"
#include "support/picture_checks.h"
#include "support/pixel_grid.h"

namespace talvex {
namespace {

using testing::ProgramTest;
using testing::spriteGrid;
using testing::spritePixel;

constexpr int SPRITE_WIDTH = 73;
constexpr int SPRITE_HEIGHT = 23;
constexpr PixelRect CAPTURED_RECTANGLE{0, 3, SPRITE_WIDTH, SPRITE_HEIGHT};

enum class Shape { Sedan, Wagon };
struct SpriteContent {
  int number;
  Shape shape;
  int body;
  int hub;
};
// What each vehicle sprite holds.
constexpr SpriteContent SPRITE_CONTENTS[] = {{1, Shape::Sedan, 3, 15}, {2, Shape::Sedan, 6, 15},
                                             {3, Shape::Sedan, 7, 15}, {4, Shape::Wagon, 7, 7},
                                             {5, Shape::Wagon, 2, 2},  {6, Shape::Sedan, 9, 15}};
constexpr int SEDANS[] = {1, 2, 3, 6};
constexpr int WAGONS[] = {4, 5};

class VehicleSpritesTest : public ProgramTest {
 protected:
  VehicleSpritesTest() { makeVehicleSprites(program); }
  const SpriteBuffer& sprite(int number) const { return program.vehicleSprites[number - 1]; }
};

TEST_F(VehicleSpritesTest, LeavesTheScreenCleared) {
  EXPECT_TRUE(surfaceUniformOutside(display.surface, PixelRect{}, 0));
}

TEST_F(VehicleSpritesTest, EverySpriteIsTheRectangleOfSeventyThreeByTwentyThree) {
  for (const SpriteContent& content : SPRITE_CONTENTS) {
    SCOPED_TRACE(content.number);
    EXPECT_EQ(testing::spriteWidth(sprite(content.number)), SPRITE_WIDTH);
    EXPECT_EQ(testing::spriteHeight(sprite(content.number)), SPRITE_HEIGHT);
  }
}

// Each sprite holds its shape in its colours, as drawing the shape on the screen shows it (sprite
// row r is screen row r + 3).
TEST_F(VehicleSpritesTest, EachSpriteHoldsItsShapeInItsColours) {
  for (const SpriteContent& content : SPRITE_CONTENTS) {
    SCOPED_TRACE(content.number);
    if (content.shape == Shape::Sedan) {
      drawSedanShape(display, static_cast<int16_t>(content.body), 8);
    } else {
      drawWagonShape(display, static_cast<int16_t>(content.body), 8,
                     static_cast<int16_t>(content.hub));
    }
    int mismatches = 0;
    for (int y = 0; y < SPRITE_HEIGHT; ++y) {
      for (int x = 0; x < SPRITE_WIDTH; ++x) {
        if (spritePixel(sprite(content.number), x, y) != pixel(x, y + 3)) ++mismatches;
      }
    }
    EXPECT_EQ(mismatches, 0);
    // The wheels' centres show the hub colour, their outer part the wheel colour 8.
    EXPECT_EQ(spritePixel(sprite(content.number), 12, 16), content.hub);
    EXPECT_EQ(spritePixel(sprite(content.number), 59, 16), content.hub);
    EXPECT_EQ(spritePixel(sprite(content.number), 12, 20), 8);
    EXPECT_EQ(spritePixel(sprite(content.number), 59, 20), 8);
  }
}

// The shapes clear the screen first and draw nothing outside the captured rectangle, so every
// pixel a sprite does not give to the vehicle is colour 0.
TEST_F(VehicleSpritesTest, ShapesClearTheScreenAndStayInsideTheRectangle) {
  fillScreen(5);
  drawSedanShape(display, 3, 8);
  EXPECT_TRUE(surfaceUniformOutside(display.surface, CAPTURED_RECTANGLE));
  fillScreen(5);
  drawWagonShape(display, 2, 8, 2);
  EXPECT_TRUE(surfaceUniformOutside(display.surface, CAPTURED_RECTANGLE));
  for (const SpriteContent& content : SPRITE_CONTENTS) {
    SCOPED_TRACE(content.number);
    const SpriteBuffer& vehicle = sprite(content.number);
    for (int x = 0; x < SPRITE_WIDTH; ++x) {  // nothing reaches the top or the bottom row
      EXPECT_EQ(spritePixel(vehicle, x, 0), 0);
      EXPECT_EQ(spritePixel(vehicle, x, SPRITE_HEIGHT - 1), 0);
    }
  }
}

TEST_F(VehicleSpritesTest, XorTwiceRestoresTheBackground) {
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      display.surface.pixels[y * SCREEN_WIDTH + x] = static_cast<uint8_t>((x / 3 + y) % 16);
    }
  }
  const std::vector<uint8_t> background = screen();
  for (const SpriteContent& content : SPRITE_CONTENTS) {
    putSprite(display, 200, 100, sprite(content.number), PutAction::Xor);
    EXPECT_NE(screen(), background) << "sprite " << content.number << " shows nothing";
    putSprite(display, 200, 100, sprite(content.number), PutAction::Xor);
    EXPECT_EQ(screen(), background) << "sprite " << content.number;
  }
}

// Pixel by pixel, where one sedan has its body colour every other sedan has its own, and
// everywhere else all four agree.
TEST_F(VehicleSpritesTest, SedansDifferOnlyInBodyColour) {
  const std::array<int, 4> bodies = {3, 6, 7, 9};
  int bodyPixels = 0;
  for (int y = 0; y < SPRITE_HEIGHT; ++y) {
    for (int x = 0; x < SPRITE_WIDTH; ++x) {
      const uint8_t first = spritePixel(sprite(SEDANS[0]), x, y);
      const bool isBody = first == bodies[0];
      bodyPixels += isBody;
      for (int i = 1; i < 4; ++i) {
        const uint8_t other = spritePixel(sprite(SEDANS[i]), x, y);
        EXPECT_EQ(other, isBody ? bodies[i] : first)
            << "sprite " << SEDANS[i] << " at (" << x << ", " << y << ")";
      }
    }
  }
  EXPECT_GT(bodyPixels, 300);  // the body is most of the car, not a few stray pixels
}

TEST_F(VehicleSpritesTest, SedanAndWagonOfOneColourDifferInShape) {
  int inOnlyOne = 0;
  for (int y = 0; y < SPRITE_HEIGHT; ++y) {
    for (int x = 0; x < SPRITE_WIDTH; ++x) {
      const bool inSedan = spritePixel(sprite(3), x, y) != 0;
      const bool inWagon = spritePixel(sprite(4), x, y) != 0;
      inOnlyOne += inSedan != inWagon;
    }
  }
  // The top row of the wagon's dome spans columns 30-52, the sedan's roof and rear pillar 35-54.
  EXPECT_EQ(spritePixel(sprite(4), 30, 1), 7);
  EXPECT_EQ(spritePixel(sprite(3), 30, 1), 0);
  EXPECT_EQ(spritePixel(sprite(4), 54, 1), 0);
  EXPECT_EQ(spritePixel(sprite(3), 54, 1), 7);
  EXPECT_GT(inOnlyOne, 20);
}

// The right end of the sedan, sprite columns 64-72 and rows 8-16: the body's rounded end, the
// block above it, the bumper in 8 and the edge of the right wheel in 8.
TEST_F(VehicleSpritesTest, SedanRightEndShowsTheBlockAndTheBumper) {
  const std::vector<std::string> expected = {
      // clang-format off
      "333333...",
      "333333...",
      "333333...",
      "333333...",
      "33333....",
      "333388888",
      "833388888",
      "83..88888",
      "8...88888",
      // clang-format on
  };
  EXPECT_EQ(spriteGrid(sprite(1), 64, 8, 9, 9), expected);
  for (int number : SEDANS) {
    SCOPED_TRACE(number);
    for (int y = 13; y <= 16; ++y) {
      for (int x = 68; x <= 72; ++x) EXPECT_EQ(spritePixel(sprite(number), x, y), 8);
    }
  }
}

TEST_F(VehicleSpritesTest, WagonsReachNoFurtherThanColumnSixtyEight) {
  for (int number : WAGONS) {
    SCOPED_TRACE(number);
    for (int y = 0; y < SPRITE_HEIGHT; ++y) {
      for (int x = 69; x < SPRITE_WIDTH; ++x) EXPECT_EQ(spritePixel(sprite(number), x, y), 0);
    }
    EXPECT_NE(spritePixel(sprite(number), 68, 12), 0);  // the body's end itself is there
  }
}

}  // namespace
}  // namespace talvex
