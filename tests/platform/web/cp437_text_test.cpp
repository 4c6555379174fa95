/*
 * Checks how a text screen, held as one CP437 byte per cell, becomes UTF-8 text. The byte mapping
 * and the encoding are tested alone, then whole screens, where blanks and line ends matter too.
 * The screen tests share a fixture whose cells start as zeros, which read as blanks.
 */
#include "platform/web/cp437_text.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace talvex {
namespace {

TEST(Cp437Text, BytesMapToTheCharactersTheirGlyphsShow) {
  // Bytes that are control codes in ASCII map to their glyphs instead: 0x07 is a bullet, not a
  // bell.
  const std::vector<std::pair<uint8_t, char32_t>> cases = {
      {0x00, U' '},      {0x01, U'\u263A'}, {0x07, U'\u2022'}, {0x1F, U'\u25BC'}, {0x20, U' '},
      {0x41, U'A'},      {0x7E, U'~'},      {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0x9B, U'\u00A2'},
      {0x9F, U'\u0192'}, {0xA8, U'\u00BF'}, {0xB3, U'\u2502'}, {0xC4, U'\u2500'}, {0xC9, U'\u2554'},
      {0xDB, U'\u2588'}, {0xE1, U'\u00DF'}, {0xE6, U'\u00B5'}, {0xF8, U'\u00B0'}, {0xFF, U'\u00A0'},
  };
  for (const auto& [byte, expected] : cases) {
    EXPECT_EQ(cp437ToUnicode(byte), expected) << int{byte};
  }
}

TEST(Cp437Text, EveryByteBut0HasACharacterOfItsOwn) {
  std::set<char32_t> seen;
  // Byte 0 is left out because it gives the same space as 0x20 and would count as a repeat.
  for (int byte = 1; byte < 256; ++byte) {
    const char32_t character = cp437ToUnicode(static_cast<uint8_t>(byte));
    EXPECT_TRUE(seen.insert(character).second)
        << "byte " << byte << " repeats U+" << std::hex << static_cast<uint32_t>(character);
    EXPECT_FALSE(character < 32 || (character >= 127 && character < 160)) << byte;
  }
}

TEST(Cp437Text, Utf8EncodesEveryLength) {
  const std::vector<std::pair<char32_t, std::string>> cases = {
      {U'A', "A"},
      {U'\u00E9', "\xC3\xA9"},
      {U'\u2502', "\xE2\x94\x82"},
      {U'\U0001F600', "\xF0\x9F\x98\x80"},
  };
  for (const auto& [character, expected] : cases) {
    std::string text;
    appendUtf8(text, character);
    EXPECT_EQ(text, expected);
  }
}

class ScreenTextOf : public ::testing::Test {
 protected:
  void put(int row, int column, std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
      // Rows and columns count from 1, so row 30, column 80 is index 29 * 80 + 79 = 2399. Longer
      // text runs on into the next row.
      cells[(row - 1) * SCREEN_TEXT_COLUMNS + column - 1 + i] = static_cast<uint8_t>(text[i]);
    }
  }
  std::array<uint8_t, SCREEN_TEXT_ROWS * SCREEN_TEXT_COLUMNS> cells{};
};

TEST_F(ScreenTextOf, ReadsTheRowsWithTextAndTrimsTheirEnds) {
  put(1, 26, "U.S. NATIONAL DEBT");
  put(3, 1, "   ");      // blanks only: no line
  put(5, 3, "$4,\xB3");  // a box-drawing bar
  put(5, 70, "  ");
  put(30, 80, "x");  // the last cell
  // Blanks before the text stay and those after it go. Rows without text give no line, and no line
  // end follows the last one.
  EXPECT_EQ(screenTextOf(cells), std::string(25, ' ') + "U.S. NATIONAL DEBT\n" +
                                     "  $4,\xE2\x94\x82\n" + std::string(79, ' ') + "x");
}

TEST_F(ScreenTextOf, AScreenFullOfWideCharactersIsReadWhole) {
  cells.fill(0xDB);  // a full block, three bytes in UTF-8
  std::string line;
  // The text is longer than the cells it comes from: 80 cells make 240 bytes.
  for (int column = 0; column < SCREEN_TEXT_COLUMNS; ++column) line += "\xE2\x96\x88";
  std::string expected = line;
  for (int row = 1; row < SCREEN_TEXT_ROWS; ++row) expected += "\n" + line;
  EXPECT_EQ(screenTextOf(cells), expected);
}

TEST_F(ScreenTextOf, AnEmptyScreenOrAPartOfOneHasNoText) {
  EXPECT_EQ(screenTextOf(cells), "");
  put(2, 1, "abc");
  // The first 100 cells do hold "abc", at 80 to 82, yet anything short of a whole screen gives no
  // text.
  EXPECT_EQ(screenTextOf(std::span<const uint8_t>(cells).first(100)), "");
  EXPECT_EQ(screenTextOf({}), "");
}

}  // namespace
}  // namespace talvex
