// Sprite buffers: their byte layout, capture, the five blit actions and the errors.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "display/drawing.h"
#include "display/sprites.h"
#include "support/display_fixture.h"
#include "support/pixel_grid.h"
#include "support/surface_compare.h"

namespace talvex {
namespace {

// Sprites are captured from and drawn onto the surface that the base fixture supplies, so most
// tests paint known pixels, capture them and compare what a blit leaves behind.
class SpriteTest : public DisplayFixture {
 protected:
  // Colours that differ from pixel to pixel, so that a misplaced pixel shows.
  void paintPattern(int left, int top, int width, int height) {
    for (int y = top; y < top + height; ++y) {
      for (int x = left; x < left + width; ++x) {
        // Both 7 and 3 are odd, so 16 consecutive pixels along a row or down a column have 16
        // different colours; a shift by one pixel changes every colour.
        putPixelUnchecked(surface, x, y, static_cast<uint8_t>((x * 7 + y * 3) % 16));
      }
    }
  }
};

// A plane's row is rounded up to whole bytes, so 9 pixels take 2. For 100 x 100 that is 13 bytes x
// 4 planes x 100 rows + 4 = 5204, which is exactly 2602 words.
TEST(SpriteSize, FourBytesOfHeaderAndFourPlanesOfWholeBytesPerRow) {
  EXPECT_EQ(spriteRowBytes(9), 2u);
  EXPECT_EQ(spriteRowBytes(8), 1u);
  EXPECT_EQ(spriteBytes(100, 100), 5204u);
  EXPECT_EQ(spriteBytes(73, 23), 924u);
  EXPECT_EQ(spriteBytes(9, 17), 140u);
  EXPECT_EQ(spriteBytes(25, 17), 276u);
  EXPECT_EQ(SpriteBuffer(2602).capacityBytes(), 5204u);
}

TEST(SpriteBufferBytes, AreTheWordsLittleEndian) {
  SpriteBuffer buffer(2);
  buffer.words = {0x1234, 0xABCD};
  EXPECT_EQ(buffer.byte(0), 0x34);
  EXPECT_EQ(buffer.byte(1), 0x12);
  EXPECT_EQ(buffer.byte(3), 0xAB);
  // Byte 2 is the low half of word 1 and byte 1 the high half of word 0. Each write must leave the
  // other half of its word alone, giving 0xAB01 and 0xFF34.
  buffer.setByte(2, 0x01);
  buffer.setByte(1, 0xFF);
  EXPECT_EQ(buffer.words, (std::vector<uint16_t>{0xFF34, 0xAB01}));
  EXPECT_EQ(buffer.width(), 0xFF34);
  EXPECT_EQ(buffer.height(), 0xAB01);
}

// Row 0 holds colours 1, 2, 4, 8, 15, 0, 0, 0, 3: plane k has the pixels with bit k set, the
// leftmost pixel in the top bit of the plane's first byte.
TEST_F(SpriteTest, CaptureWritesTheHeaderThenFourPlanesPerRow) {
  // clang-format off
  paintGrid(surface, 20, 30, {
      "1248f...3",
      "........5",
  });
  // clang-format on
  SpriteBuffer buffer(12);
  // The sprite needs 4 + 2 rows x 8 = 20 bytes, or 10 words, so the last two words act as guards
  // against writing too far.
  buffer.words[10] = buffer.words[11] = 0xBEEF;
  captureSprite(display, 20, 30, 28, 31, buffer);
  // In row 0, bit 0 is set in pixels 0, 4 and 8, which gives the bytes 0x88 and 0x80; the
  // little-endian word is therefore 0x8088.
  EXPECT_EQ(buffer.words, (std::vector<uint16_t>{
                              9, 2,                            // width, height
                              0x8088, 0x8048, 0x0028, 0x0018,  // row 0: planes 0-3, 2 bytes each
                              0x8000, 0x0000, 0x8000, 0x0000,  // row 1: colour 5 = planes 0, 2
                              0xBEEF, 0xBEEF,                  // past the sprite: untouched
                          }));
  // A capture moves the last point to the second corner it was given.
  EXPECT_EQ(surface.lastPoint, (Point{28, 31}));
}

TEST_F(SpriteTest, CaptureOfADigitCellGivesItsSizeWhicheverCornersComeFirst) {
  paintPattern(0, 0, 30, 30);
  SpriteBuffer buffer(80);
  // Both corners belong to the sprite, so x 8-16 is 9 pixels and y 0-16 is 17.
  captureSprite(display, 8, 0, 16, 16, buffer);
  EXPECT_EQ(buffer.width(), 9);
  EXPECT_EQ(buffer.height(), 17);
  EXPECT_EQ(spriteRowBytes(buffer.width()), 2u);
  // The other three ways to name the same rectangle by opposite corners must store identical
  // words, not a mirrored picture.
  const int16_t swapped[][4] = {{16, 16, 8, 0}, {8, 16, 16, 0}, {16, 0, 8, 16}};
  for (const auto& corners : swapped) {
    SpriteBuffer other(80);
    captureSprite(display, corners[0], corners[1], corners[2], corners[3], other);
    EXPECT_EQ(other.words, buffer.words) << corners[0] << ", " << corners[1];
  }
}

TEST_F(SpriteTest, CaptureIntoTooSmallABufferWritesNothing) {
  paintPattern(0, 0, 30, 30);
  SpriteBuffer small(69);  // 138 bytes; a 9 x 17 sprite takes 140
  small.words.assign(69, 0x5A5A);
  // A recognisable point shows whether the failed capture moved it; the size has to be checked
  // before anything is changed.
  surface.lastPoint = {1, 2};
  EXPECT_TRUE(raisesRunError(ErrorCode::IllegalFunctionCall,
                             [&] { captureSprite(display, 8, 0, 16, 16, small); }));
  EXPECT_EQ(small.words, std::vector<uint16_t>(69, 0x5A5A));
  EXPECT_EQ(surface.lastPoint, (Point{1, 2}));
  // 70 words are 140 bytes, an exact fit, which must be accepted.
  SpriteBuffer exact(70);
  captureSprite(display, 8, 0, 16, 16, exact);
  EXPECT_EQ(exact.width(), 9);
}

TEST_F(SpriteTest, CapturedPixelsOffTheSurfaceAreStoredAsZero) {
  paintGrid(surface, 636, 0, {"1234"});
  SpriteBuffer buffer(4);
  // The surface ends at x 639, so only the first four of these eight columns exist. Colours 1 and
  // 3 set bit 0 in pixels 0 and 2, making plane 0 0xA0; the low four bits of each plane byte stay
  // 0 for the missing columns.
  captureSprite(display, 636, 0, 643, 0, buffer);
  EXPECT_EQ(buffer.words, (std::vector<uint16_t>{8, 1, 0x60A0, 0x0010}));
}

TEST_F(SpriteTest, EachActionCombinesBufferAndSurfaceByItsTable) {
  paintGrid(surface, 0, 0, {".5af"});  // s = 0, 5, 10, 15
  SpriteBuffer buffer(10);
  captureSprite(display, 0, 0, 3, 0, buffer);
  // Traced for the second pixel, s = 5 on d = 12: Or gives 13, And 4, Inverse 15 - 5 = 10, Copy 5
  // and Xor 9.
  const struct {
    PutAction action;
    const char* result;  // on d = 7, 12, 3, 9
  } cases[] = {
      {PutAction::Or, "7dbf"},   {PutAction::And, ".429"}, {PutAction::Inverse, "fa5."},
      {PutAction::Copy, ".5af"}, {PutAction::Xor, "7996"},
  };
  for (const auto& c : cases) {
    // Every action needs the same starting colours, so they are painted again each time. The 1 at
    // either end shows that a four-pixel blit touches neither neighbour.
    paintGrid(surface, 9, 0, {"17c391"});
    putSprite(display, 10, 0, buffer, c.action);
    EXPECT_TRUE(surfaceShows(surface, 9, 0, {std::string("1") + c.result + "1"}))
        << "action " << static_cast<int>(c.action);
  }
}

TEST_F(SpriteTest, FillBitsAreIgnored) {
  // clang-format off
  paintGrid(surface, 0, 0, {
      "1248f...3",
      "a.......5",
  });
  // clang-format on
  SpriteBuffer clean(12);
  captureSprite(display, 0, 0, 8, 1, clean);
  SpriteBuffer filled = clean;
  for (std::size_t row = 0; row < 2; ++row) {
    for (std::size_t plane = 0; plane < 4; ++plane) {
      // Nine pixels use one bit of a plane's second byte, leaving seven fill bits. The index runs
      // from 5 (row 0, plane 0) to 19 (row 1, plane 3), the last byte of the sprite.
      const std::size_t lastByte = 4 + row * 8 + plane * 2 + 1;
      filled.setByte(lastByte, filled.byte(lastByte) | 0x7F);  // every bit after pixel 8
    }
  }
  paintPattern(100, 100, 20, 4);
  const auto background = std::make_unique<DisplaySurface>(surface);
  putSprite(display, 102, 101, clean, PutAction::Xor);
  const auto withClean = std::make_unique<DisplaySurface>(surface);
  // The second blit must start from the same pixels as the first, or the comparison would mix the
  // two results.
  surface = *background;
  putSprite(display, 102, 101, filled, PutAction::Xor);
  EXPECT_TRUE(surfacesMatch(surface, *withClean));

  surface.pixels.fill(0);
  paintGrid(surface, 0, 10, {"7777777777777"});
  // Copy ignores what lies beneath, so a fill bit taken for a pixel would replace the 7s to the
  // right of x 9.
  putSprite(display, 1, 10, filled, PutAction::Copy);
  // clang-format off
  EXPECT_TRUE(surfaceShows(surface, 0, 10, {
      "71248f...3777",
      ".a.......5...",
  }));
  // clang-format on
}

TEST_F(SpriteTest, XorTwiceRestoresTheSurface) {
  paintPattern(0, 0, 100, 60);
  SpriteBuffer vehicle(500);
  captureSprite(display, 3, 4, 75, 26, vehicle);  // 73 x 23
  const auto before = std::make_unique<DisplaySurface>(surface);
  putSprite(display, 20, 30, vehicle, PutAction::Xor);
  // Without this check, a blit that drew nothing at all would pass the test.
  EXPECT_NE(surface.pixels, before->pixels);
  // Xor is its own inverse: (d XOR s) XOR s = d for every pixel, provided the place and the buffer
  // are the same.
  putSprite(display, 20, 30, vehicle, PutAction::Xor);
  EXPECT_TRUE(surfacesMatch(surface, *before));
}

TEST_F(SpriteTest, OrOfAGreenDigitOnBlackReproducesItAndOnGreyGivesWhite) {
  const PixelGrid digit = {
      // clang-format off
      "..aa.",
      ".a.a.",
      "...a.",
      "..aaa",
      // clang-format on
  };
  paintGrid(surface, 0, 0, digit);
  SpriteBuffer buffer(80);
  captureSprite(display, 0, 0, 4, 3, buffer);
  putSprite(display, 100, 100, buffer, PutAction::Or);
  EXPECT_TRUE(surfaceShows(surface, 100, 100, digit));
  drawBox(display, 200, 100, 210, 110, 7, true);
  // Colour 10 OR 7 is 15, while the digit's zero pixels leave the 7 as it is. The grid compared
  // starts one pixel up and left of the blit, so it includes a border of untouched grey.
  putSprite(display, 202, 102, buffer, PutAction::Or);
  EXPECT_TRUE(surfaceShows(surface, 201, 101,
                           {
                               // clang-format off
                               "7777777",
                               "777ff77",
                               "77f7f77",
                               "7777f77",
                               "777fff7",
                               "7777777",
                               // clang-format on
                           }));
}

TEST_F(SpriteTest, ABlitNotWhollyOnTheSurfaceDrawsNothing) {
  paintPattern(600, 440, 40, 40);
  SpriteBuffer buffer(80);
  captureSprite(display, 600, 440, 608, 456, buffer);  // 9 x 17
  surface.lastPoint = {1, 2};
  const auto before = std::make_unique<DisplaySurface>(surface);
  // On 640 x 480 a 9 x 17 sprite fits up to x 631 and y 463. Each pair breaks a limit by one
  // pixel; the last one is too far right only.
  const int16_t outside[][2] = {{632, 0}, {-1, 0}, {0, -1}, {0, 464}, {632, 463}};
  for (const auto& at : outside) {
    for (PutAction action : {PutAction::Or, PutAction::Copy, PutAction::Xor}) {
      EXPECT_TRUE(raisesRunError(ErrorCode::IllegalFunctionCall,
                                 [&] { putSprite(display, at[0], at[1], buffer, action); }))
          << at[0] << ", " << at[1];
    }
  }
  EXPECT_TRUE(surfacesMatch(surface, *before));
  EXPECT_EQ(surface.lastPoint, (Point{1, 2}));

  // The far corner lands on 631 + 8 = 639 and 463 + 16 = 479, the last pixel of the surface.
  putSprite(display, 631, 463, buffer, PutAction::Copy);  // the last place it fits
  EXPECT_EQ(surface.pixel(639, 479), before->pixel(608, 456));
  // A blit leaves the last point at its top left corner, unlike a capture, which leaves it at the
  // second corner.
  EXPECT_EQ(surface.lastPoint, (Point{631, 463}));
}

TEST_F(SpriteTest, ABufferShorterThanItsHeaderSaysDrawsNothing) {
  SpriteBuffer shortBuffer(69);
  shortBuffer.words[0] = 9;
  shortBuffer.words[1] = 17;  // needs 70 words
  // The size is worked out from the header and compared with the words present before any pixel is
  // drawn.
  EXPECT_TRUE(raisesRunError(ErrorCode::IllegalFunctionCall,
                             [&] { putSprite(display, 0, 0, shortBuffer, PutAction::Copy); }));
  // With no words there is not even a header to read, and this must end in the same error.
  SpriteBuffer empty;
  EXPECT_TRUE(raisesRunError(ErrorCode::IllegalFunctionCall,
                             [&] { putSprite(display, 0, 0, empty, PutAction::Copy); }));
  shortBuffer.words.push_back(0xFFFF);
  putSprite(display, 0, 0, shortBuffer, PutAction::Copy);
  // The last word is the two bytes of plane 3 of row 16: bit 3 of pixels 0-8, and fill bits.
  EXPECT_TRUE(surfaceShows(surface, 0, 16, {"888888888."}));
  // All the other plane words are zero, so Copy writes colour 0 everywhere but in row 16.
  EXPECT_TRUE(surfaceUniformOutside(surface, {0, 16, 9, 1}));
}

TEST_F(SpriteTest, CaptureThenCopyAtTheSamePlaceChangesNothing) {
  paintPattern(0, 0, 640, 480);
  const auto before = std::make_unique<DisplaySurface>(surface);
  SpriteBuffer earth(2602);
  captureSprite(display, 270, 130, 369, 229, earth);  // 100 x 100
  // The sprite overlies its own source, so any error in packing or unpacking the planes would show
  // as a changed pixel.
  putSprite(display, 270, 130, earth, PutAction::Copy);
  EXPECT_TRUE(surfacesMatch(surface, *before));
}

TEST_F(SpriteTest, ABlitMarksItsRectangleChangedOnce) {
  SpriteBuffer buffer(80);
  captureSprite(display, 0, 0, 8, 16, buffer);
  // Clearing the list first leaves only what the blit itself marks.
  surface.changed.clear();
  putSprite(display, 10, 20, buffer, PutAction::Xor);
  ASSERT_EQ(surface.changed.rects().size(), 1u);
  // The rectangle is x, y, width and height, and it covers the whole sprite rather than one row at
  // a time.
  EXPECT_EQ(surface.changed.rects()[0], (PixelRect{10, 20, 9, 17}));
}

}  // namespace
}  // namespace talvex
