/*
 * Checks the PNG files that writeSurfacePng makes and the images that readSurfacePng takes or
 * refuses. A written file is read both by readRaw, straight through libpng, and by readSurfacePng,
 * so an error that writer and reader share would still show. Images in RGB or of another size come
 * from writeRgbPng. Failures are judged by what the exception's message contains.
 */
#include "app/sim/png_snapshot.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "display/surface.h"
#include "support/surface_compare.h"

namespace talvex {
namespace {

constexpr size_t PIXEL_COUNT = static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT;

// Every colour in diagonal stripes, so that rows and columns both matter.
std::vector<uint8_t> stripes() {
  std::vector<uint8_t> pixels(PIXEL_COUNT);
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    // Along a row the colour changes every three pixels, down a column at every pixel: (7, 2) gets
    // (7 / 3 + 2) % 16 = 4.
    for (int x = 0; x < SCREEN_WIDTH; ++x) pixels[y * SCREEN_WIDTH + x] = (x / 3 + y) % 16;
  }
  return pixels;
}

// What the file holds, read with libpng's own row interface rather than through our reader.
struct RawPng {
  int colourType = -1;
  std::vector<Rgb> palette;
  std::vector<uint8_t> indices;  // one per pixel, unpacked
};

RawPng readRaw(const std::string& path) {
  RawPng raw;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  // An unreadable file leaves the colour type at -1 and no pixels, which the comparisons in the
  // test reject.
  if (!file) return raw;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // On an error libpng jumps back to this point with a nonzero value, and the read ends with an
  // empty result.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return RawPng{};
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  raw.colourType = png_get_color_type(png, info);
  png_colorp entries = nullptr;
  int count = 0;
  if (png_get_PLTE(png, info, &entries, &count) != 0) {
    for (int i = 0; i < count; ++i)
      raw.palette.push_back({entries[i].red, entries[i].green, entries[i].blue});
  }
  png_set_packing(png);  // one byte per index whatever the bit depth
  // Applies the unpacking to the row layout, so it has to come after png_set_packing and before
  // any row is read.
  png_read_update_info(png, info);
  // Sized for a full screen and not from the file's header, so readRaw is meant for images of
  // exactly that size.
  raw.indices.resize(PIXEL_COUNT);
  std::vector<png_bytep> rows(SCREEN_HEIGHT);
  for (int y = 0; y < SCREEN_HEIGHT; ++y) rows[y] = raw.indices.data() + y * SCREEN_WIDTH;
  png_read_image(png, rows.data());
  png_destroy_read_struct(&png, &info, nullptr);
  return raw;
}

void writeRgbPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGB;
  // The stride of 0 means rows without gaps between them. A failed ASSERT leaves only this
  // function; the calling test goes on.
  ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr))
      << image.message;
}

std::vector<uint8_t> asRgb(const std::vector<uint8_t>& indices) {
  std::vector<uint8_t> rgb;
  for (uint8_t index : indices) {
    rgb.insert(rgb.end(), {PALETTE[index].red, PALETTE[index].green, PALETTE[index].blue});
  }
  return rgb;
}

bool samePalette(const std::vector<Rgb>& a) {
  if (a.size() != PALETTE.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].red != PALETTE[i].red || a[i].green != PALETTE[i].green ||
        a[i].blue != PALETTE[i].blue)
      return false;
  }
  return true;
}

TEST(PngSnapshot, WritesAnIndexedImageWhosePixelValuesAreTheColourIndices) {
  const std::string path = testOutputPath("png_snapshot_stripes", "png");
  const std::vector<uint8_t> pixels = stripes();
  writeSurfacePng(path, pixels);
  const RawPng raw = readRaw(path);
  EXPECT_EQ(raw.colourType, PNG_COLOR_TYPE_PALETTE);
  EXPECT_TRUE(samePalette(raw.palette));
  EXPECT_TRUE(raw.indices == pixels);
  EXPECT_TRUE(readSurfacePng(path) == pixels);
}

TEST(PngSnapshot, ReadsAnyImageMadeOfPaletteColours) {
  const std::string path = testOutputPath("png_snapshot_rgb", "png");
  const std::vector<uint8_t> pixels = stripes();
  writeRgbPng(path, SCREEN_WIDTH, SCREEN_HEIGHT, asRgb(pixels));
  EXPECT_TRUE(readSurfacePng(path) == pixels);
}

TEST(PngSnapshot, RefusesImagesItCannotTurnIntoASurface) {
  const std::string offPalette = testOutputPath("png_snapshot_off_palette", "png");
  std::vector<uint8_t> rgb = asRgb(stripes());
  // With three bytes to a pixel, the red part of (7, 2) is byte (2 x 640 + 7) x 3 = 3861.
  rgb[(2 * SCREEN_WIDTH + 7) * 3] = 1;  // pixel (7, 2) is no palette colour
  writeRgbPng(offPalette, SCREEN_WIDTH, SCREEN_HEIGHT, rgb);
  const std::string small = testOutputPath("png_snapshot_small", "png");
  writeRgbPng(small, 16, 16, std::vector<uint8_t>(16 * 16 * 3));
  const std::string missing = testOutputPath("png_snapshot_missing", "png");
  // A file left under this name would let the read succeed, or fail for another reason.
  std::remove(missing.c_str());

  // Each file is paired with words its message must contain: the offending pixel, the size
  // required or the path.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {offPalette, "pixel (7, 2)"}, {small, "640 x 480"}, {missing, missing}};
  for (const auto& [path, said] : cases) {
    try {
      readSurfacePng(path);
      // Reached only when nothing was thrown; it records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << "read " << path;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(said), std::string::npos) << error.what();
    }
  }
}

TEST(PngSnapshot, SaysWhichFileItCouldNotWrite) {
  // The folder is expected not to exist, so the file cannot be created, and the message has to
  // name the full path.
  const std::string path = "/nonexistent-folder/shot.png";
  try {
    writeSurfacePng(path, stripes());
    ADD_FAILURE() << "wrote " << path;
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace talvex
