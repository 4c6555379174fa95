/*
 * Checks the ten number labels built by makeDigitSprites and the state it leaves the screen in.
 * The fixture builds them afresh for each test, which then reads either the display or the
 * sprites. Expected pixels come from the glyph table rather than the screen, so size and content
 * are checked separately.
 */
#include "pictures/digit_sprites.h"

#include <gtest/gtest.h>

#include <string>

#include "display/glyphs.h"
#include "support/picture_checks.h"
#include "support/pixel_grid.h"

namespace talvex {
namespace {

using testing::spritePixel;

class DigitSpritesTest : public testing::ProgramTest {
 protected:
  DigitSpritesTest() {
    // Must precede the build: labelShows expects the dots in this colour.
    setColor(display, 10);
    makeDigitSprites(program);
  }
  // Labels count from 1, so label(10) is element 9.
  const SpriteBuffer& label(int number) const { return program.digitSprites[number - 1]; }

  // Where the label's glyphs have a dot the sprite has colour 10, elsewhere colour 0.
  ::testing::AssertionResult labelShows(int number, const std::string& text) const {
    const SpriteBuffer& sprite = label(number);
    for (int y = 0; y < testing::spriteHeight(sprite); ++y) {
      for (int x = 0; x < testing::spriteWidth(sprite); ++x) {
        // In a nine-wide sprite, x = 8 gives character 1, past the end of "7", so that column must
        // be 0.
        const std::size_t character = static_cast<std::size_t>(x / GLYPH_WIDTH);
        bool dot = false;
        if (character < text.size() && y < GLYPH_HEIGHT) {
          // Bit 7 is the leftmost dot: x = 10 shifts by 5.
          dot = (VGA_GLYPHS[static_cast<uint8_t>(text[character])][y] >> (7 - x % 8)) & 1;
        }
        if (spritePixel(sprite, x, y) != (dot ? 10 : 0)) {
          return ::testing::AssertionFailure() << "label " << number << " at (" << x << ", " << y
                                               << ") is " << int{spritePixel(sprite, x, y)};
        }
      }
    }
    return ::testing::AssertionSuccess();
  }
};

TEST_F(DigitSpritesTest, LeavesTheScreenClearedAndTheCursorHome) {
  EXPECT_TRUE(surfaceUniformOutside(display.surface, PixelRect{}, 0));
  EXPECT_EQ(display.surface.cursorRow, 1);
  EXPECT_EQ(display.surface.cursorColumn, 1);
}

TEST_F(DigitSpritesTest, SingleDigitLabelsAreNineBySeventeen) {
  for (int n = 1; n <= 9; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(testing::spriteWidth(label(n)), 9);
    EXPECT_EQ(testing::spriteHeight(label(n)), 17);
    EXPECT_TRUE(labelShows(n, std::to_string(n)));
  }
}

TEST_F(DigitSpritesTest, TheTenIsTwentyFiveBySeventeen) {
  // The two digits fill columns 0 to 15; labelShows requires 16 to 24 to be black.
  EXPECT_EQ(testing::spriteWidth(label(10)), 25);
  EXPECT_EQ(testing::spriteHeight(label(10)), 17);
  EXPECT_TRUE(labelShows(10, "10"));
}

}  // namespace
}  // namespace talvex
