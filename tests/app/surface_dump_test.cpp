/*
 * Writes a small picture with writeSurfaceDump and reads the file back as raw bytes: one byte per
 * pixel, top row first, nothing before or between the rows. A second test names a folder that does
 * not exist and expects a std::runtime_error.
 */
#include "app/sim/surface_dump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace talvex {
namespace {

constexpr std::string_view HEX_DIGITS = "0123456789abcdef";

std::vector<uint8_t> fileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(SurfaceDump, OneColourIndexPerPixelRowsTopToBottom) {
  // A picture in the top-left corner and a mark in the bottom-right pixel.
  const std::vector<std::string> picture = {
      // clang-format off
      "f.......",
      ".1....e.",
      "..2..d..",
      "...3c...",
      // clang-format on
  };
  std::vector<uint8_t> pixels(SCREEN_WIDTH * SCREEN_HEIGHT, 0);
  for (size_t y = 0; y < picture.size(); ++y) {
    for (size_t x = 0; x < picture[y].size(); ++x) {
      const char c = picture[y][x];
      // A digit's position in HEX_DIGITS is its colour, so 'c' becomes 12.
      pixels[y * SCREEN_WIDTH + x] = c == '.' ? 0 : static_cast<uint8_t>(HEX_DIGITS.find(c));
    }
  }
  // Marks the very last pixel, which pins the end of the data as the picture pins its start.
  pixels.back() = 9;

  const std::filesystem::path folder = std::filesystem::path(TALVEX_TEST_OUTPUT_DIR) / "app";
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "surface.dump").string();
  writeSurfaceDump(path, pixels);

  const std::vector<uint8_t> bytes = fileBytes(path);
  // 640 * 480 bytes. This must stop the test on failure, since the lines below index up to the
  // last byte.
  ASSERT_EQ(bytes.size(), 307'200u);
  std::vector<std::string> corner;
  for (size_t y = 0; y < picture.size(); ++y) {
    std::string row;
    for (size_t x = 0; x < 8; ++x) {
      const uint8_t colour = bytes[y * 640 + x];
      row += colour == 0 ? '.' : HEX_DIGITS[colour];
    }
    corner.push_back(row);
  }
  EXPECT_EQ(corner, picture);
  EXPECT_EQ(bytes[479 * 640 + 639], 9);
  // Seven digits in the picture and the 9 in the corner are the eight bytes that are not 0.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), 307'200 - 8);
}

TEST(SurfaceDump, AnUnwritableFileIsAnError) {
  const std::vector<uint8_t> pixels(SCREEN_WIDTH * SCREEN_HEIGHT, 0);
  EXPECT_THROW(writeSurfaceDump("/nonexistent-folder/surface.dump", pixels), std::runtime_error);
}

}  // namespace
}  // namespace talvex
