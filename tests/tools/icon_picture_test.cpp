/*
 * Checks the scaling, the cut-out parts, the finished icons and the PNG writer, without any stored
 * reference pictures. To find a part in an icon, it takes the box around one colour in both,
 * derives the scale factor from the two widths and then compares the boxes pixel by pixel. This
 * needs a colour that the rest of the icon does not use: 14 for the "$" and 3 for the sedan's
 * body. Tiny pictures are written as grids of hex digits.
 */
#include "icon_picture.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <string>
#include <vector>

#include "icon_png.h"
#include "platform/palette.h"

namespace talvex {
namespace {

// A picture from rows of hex digits, '-' for TRANSPARENT.
Picture fromGrid(const std::vector<std::string>& rows) {
  // The first row sets the width, so all rows must be equally long. No rows give a 0 x 0 picture.
  Picture picture{
      static_cast<int>(rows.empty() ? 0 : rows[0].size()), static_cast<int>(rows.size()), {}};
  for (const std::string& row : rows) {
    for (const char c : row) {
      // std::stoi takes a string, hence the one-character copy; 'e' becomes 14, and a character
      // that is no hex digit throws.
      picture.pixels.push_back(
          c == '-' ? TRANSPARENT : static_cast<uint8_t>(std::stoi(std::string(1, c), nullptr, 16)));
    }
  }
  return picture;
}

struct ScaleCase {
  std::vector<std::string> picture;
  int factor;
  std::vector<std::string> expected;
};

TEST(IconPicture, ScalingRepeatsEveryPixelInAWholeSquare) {
  // The last case turns 2 x 2 pixels into 6 x 6 and shows that TRANSPARENT is repeated like a
  // colour.
  const std::vector<ScaleCase> cases = {
      {{"3e"}, 1, {"3e"}},
      {{"3e"}, 2, {"33ee", "33ee"}},
      {{"3-", "-e"}, 3, {"333---", "333---", "333---", "---eee", "---eee", "---eee"}},
  };
  for (const ScaleCase& c : cases) {
    const Picture scaled = scaledUp(fromGrid(c.picture), c.factor);
    const Picture expected = fromGrid(c.expected);
    EXPECT_EQ(scaled.width, expected.width);
    EXPECT_EQ(scaled.height, expected.height);
    EXPECT_EQ(scaled.pixels, expected.pixels) << "factor " << c.factor;
  }
}

// A box with inclusive edges. The starting values lose against the first pixel in every min and
// max, and right stays -1 when no pixel was found. The width and height mean something only when
// the box is not empty.
struct Bounds {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  bool empty() const { return right < 0; }
};

// Pixels at (2, 5) and (4, 1) give left 2, top 1, right 4, bottom 5: a box 3 wide and 5 high.
Bounds boundsOf(const Picture& picture, uint8_t colour) {
  Bounds bounds;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.at(x, y) != colour) continue;
      bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x),
                std::max(bounds.bottom, y)};
    }
  }
  return bounds;
}

// Every edge row and column of a trimmed picture holds a pixel other than empty.
void expectTrimmed(const Picture& picture, uint8_t empty) {
  // A failed ASSERT leaves only this function; the calling test carries on.
  ASSERT_GT(picture.width, 0);
  ASSERT_GT(picture.height, 0);
  Bounds used;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (picture.at(x, y) == empty) continue;
      used = {std::min(used.left, x), std::min(used.top, y), std::max(used.right, x),
              std::max(used.bottom, y)};
    }
  }
  // If every pixel is empty, left and top keep their huge starting values and these checks fail.
  EXPECT_EQ(used.left, 0);
  EXPECT_EQ(used.top, 0);
  EXPECT_EQ(used.right, picture.width - 1);
  EXPECT_EQ(used.bottom, picture.height - 1);
}

TEST(IconPicture, PartsAreTheGlyphAndTheSedanCutToTheirPixels) {
  const IconParts parts = takeIconParts();
  // The parts differ in what counts as empty: TRANSPARENT around the glyph, black around the
  // sedan.
  expectTrimmed(parts.dollar, TRANSPARENT);
  expectTrimmed(parts.sedan, 0);
  for (const uint8_t colour : parts.dollar.pixels)
    EXPECT_TRUE(colour == 14 || colour == TRANSPARENT);
  EXPECT_LE(parts.dollar.width, 8);
  EXPECT_LE(parts.dollar.height, 16);
  // The sedan fits the vehicle rectangle and shows its body, wheels and white hubs.
  EXPECT_LE(parts.sedan.width, 73);
  EXPECT_LE(parts.sedan.height, 23);
  for (const uint8_t colour : {3, 8, 15}) EXPECT_FALSE(boundsOf(parts.sedan, colour).empty());
}

// Success when the pixels of picture's colour form exactly picture scaled by a whole number;
// gives the factor.
::testing::AssertionResult showsScaled(const Picture& icon, const Picture& part, uint8_t colour,
                                       int& factor) {
  const Bounds bounds = boundsOf(icon, colour);
  if (bounds.empty()) return ::testing::AssertionFailure() << "no pixel of colour " << +colour;
  // The division rounds down, so the sizes are multiplied back below: a box 15 wide over a part 7
  // wide gives 2, and 14 is not 15. A part without the colour has a hugely negative width, which
  // gives factor 0 and fails as well.
  factor = bounds.width() / boundsOf(part, colour).width();
  const Bounds inPart = boundsOf(part, colour);
  if (factor < 1 || bounds.width() != inPart.width() * factor ||
      bounds.height() != inPart.height() * factor) {
    return ::testing::AssertionFailure() << "colour " << +colour << " covers " << bounds.width()
                                         << " x " << bounds.height() << ", no whole multiple";
  }
  // A matching box size alone would accept a filled rectangle. At factor 3, column 7 of the icon's
  // box must agree with column 2 of the part's.
  for (int y = 0; y < bounds.height(); ++y) {
    for (int x = 0; x < bounds.width(); ++x) {
      const bool inIcon = icon.at(bounds.left + x, bounds.top + y) == colour;
      const bool inScaled = part.at(inPart.left + x / factor, inPart.top + y / factor) == colour;
      if (inIcon != inScaled) {
        return ::testing::AssertionFailure()
               << "colour " << +colour << " differs at (" << x << ", " << y << ") of its box";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(IconPicture, EverySizeShowsTheGlyphAndTheLargeOnesTheSedan) {
  const IconParts parts = takeIconParts();
  std::vector<int> sizes(ICON_SIZES.begin(), ICON_SIZES.end());
  sizes.insert(sizes.end(), WEB_APP_ICON_SIZES.begin(), WEB_APP_ICON_SIZES.end());
  for (const int size : sizes) {
    SCOPED_TRACE("size " + std::to_string(size));
    const Picture icon = drawIcon(size, parts);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    ASSERT_EQ(icon.pixels.size(), static_cast<size_t>(size) * size);

    // Icons from 32 on leave a transparent margin of a sixteenth; the small ones are all square.
    const int margin = size >= 32 ? size / 16 : 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        // At size 48 the margin is 3, so columns 0 to 2 and 45 to 47 must be transparent, and the
        // rows likewise.
        const bool inMargin = x < margin || y < margin || x >= size - margin || y >= size - margin;
        const uint8_t colour = icon.at(x, y);
        ASSERT_EQ(colour == TRANSPARENT, inMargin) << "at (" << x << ", " << y << ")";
        ASSERT_TRUE(colour == TRANSPARENT || colour < COLOUR_COUNT);
      }
    }
    // Below 32 the panel is only the rim and the black field, so colour 9 must be missing there.
    EXPECT_EQ(boundsOf(icon, 9).empty(), size < 32) << "the panel's light blue";

    int dollarFactor = 0;
    EXPECT_TRUE(showsScaled(icon, parts.dollar, 14, dollarFactor));
    // At 128 drawPanel leaves a room of 76 x 76, wide enough for a sedan of at most 73 x 23 with
    // the "$" above it. At 64 the room is 38 x 38, and no sedan is expected.
    const bool sedanWanted = size >= 128;
    EXPECT_EQ(!boundsOf(icon, 3).empty(), sedanWanted) << "the sedan's body colour";
    if (sedanWanted) {
      int sedanFactor = 0;
      EXPECT_TRUE(showsScaled(icon, parts.sedan, 3, sedanFactor));
      EXPECT_GE(dollarFactor, 2);
      // The bottom edge is inclusive, so a strict comparison is needed to rule out a shared row.
      EXPECT_LT(boundsOf(icon, 14).bottom, boundsOf(icon, 3).top) << "the sedan below the $";
    }
  }
}

// A maskable icon is cut to a circle, a squircle or a rounded square by the system that shows it:
// it must be opaque to its edges and keep everything but its black field inside the circle of
// 80 % of its size.
TEST(IconPicture, TheMaskableIconIsOpaqueWithThePanelInsideTheSafeCircle) {
  const IconParts parts = takeIconParts();
  for (const int size : WEB_APP_ICON_SIZES) {
    SCOPED_TRACE("size " + std::to_string(size));
    const Picture icon = drawMaskableIcon(size, parts);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    const double middle = size / 2.0;
    const double safeRadius = size * 0.4;
    int outside = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const uint8_t colour = icon.at(x, y);
        ASSERT_LT(colour, COLOUR_COUNT) << "at (" << x << ", " << y << ")";
        // Distances are measured from pixel centres, hence the 0.5. At size 192 the middle is 96
        // and the radius 76.8.
        const double dx = x + 0.5 - middle, dy = y + 0.5 - middle;
        // Counting instead of asserting gives one failure with the total, not one for each pixel.
        if (colour != 0 && dx * dx + dy * dy > safeRadius * safeRadius) ++outside;
      }
    }
    EXPECT_EQ(outside, 0) << "pixels of the picture outside the safe circle";
    EXPECT_FALSE(boundsOf(icon, 9).empty()) << "the panel's light blue";
    int dollarFactor = 0;
    EXPECT_TRUE(showsScaled(icon, parts.dollar, 14, dollarFactor));
    // At 192 the inner icon is 120 wide with a margin of 7, so the panel spans 106, above the 96
    // asked for.
    EXPECT_GE(boundsOf(icon, 9).width(), size / 2) << "the panel fills the safe circle well";
  }
}

TEST(IconPng, ReadsBackAsThePaletteColoursWithTransparency) {
  const std::filesystem::path folder = std::filesystem::path(TALVEX_TEST_OUTPUT_DIR) / "tools";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "icon.png").string();
  // The picture is wider than high, so swapped dimensions would show, and it holds both black and
  // TRANSPARENT, which only alpha tells apart.
  const Picture icon = fromGrid({"-0e", "f9-"});
  writeIconPng(path, icon);

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << image.message;
  EXPECT_EQ(image.width, 3u);
  EXPECT_EQ(image.height, 2u);
  // The format has to be set between the two read calls: it makes libpng deliver RGBA, and
  // PNG_IMAGE_SIZE depends on it.
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) << image.message;
  for (size_t i = 0; i < icon.pixels.size(); ++i) {
    SCOPED_TRACE("pixel " + std::to_string(i));
    const uint8_t colour = icon.pixels[i];
    EXPECT_EQ(rgba[i * 4 + 3], colour == TRANSPARENT ? 0 : 255);
    // A transparent pixel is judged by its alpha alone.
    if (colour == TRANSPARENT) continue;
    EXPECT_EQ(rgba[i * 4], PALETTE[colour].red);
    EXPECT_EQ(rgba[i * 4 + 1], PALETTE[colour].green);
    EXPECT_EQ(rgba[i * 4 + 2], PALETTE[colour].blue);
  }
}

TEST(IconPng, AFileThatCannotBeWrittenIsAnError) {
  EXPECT_THROW(writeIconPng("/nonexistent-folder/icon.png", fromGrid({"0"})), std::runtime_error);
}

}  // namespace
}  // namespace talvex
