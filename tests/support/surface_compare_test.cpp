/*
 * Compares small hand-made surfaces and checks three things: the verdict, the failure message and
 * the pictures left in the output folder. Fresh surfaces are expected to hold colour 0 throughout,
 * so each test sets only the few pixels it is about. Where a test looks for a picture of a
 * mismatch between two surfaces, it deletes that picture before comparing.
 */
#include "support/surface_compare.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "app/sim/png_snapshot.h"

namespace talvex {
namespace {

TEST(SurfaceCompare, EqualSurfacesMatch) {
  DisplaySurface a, b;
  a.pixels[1234] = b.pixels[1234] = 9;
  EXPECT_TRUE(surfacesMatch(a, b, "surface_compare_equal"));
}

TEST(SurfaceCompare, AMismatchNamesItsFirstPixelAndLeavesBothPictures) {
  DisplaySurface actual, expected;
  actual.pixels[2 * SCREEN_WIDTH + 3] = 5;        // (3, 2): the first in reading order
  expected.pixels[400 * SCREEN_WIDTH + 600] = 1;  // (600, 400)
  actual.pixels[10] = expected.pixels[10] = 7;    // agreeing, not colour 0
  const std::string actualPath = testOutputPath("surface_compare_mismatch", "actual.png");
  const std::string diffPath = testOutputPath("surface_compare_mismatch", "diff.png");
  // A picture left by an earlier run would satisfy the reads below even if this comparison wrote
  // nothing.
  std::filesystem::remove(actualPath);
  std::filesystem::remove(diffPath);

  const ::testing::AssertionResult result =
      surfacesMatch(actual, expected, "surface_compare_mismatch");
  ASSERT_FALSE(result);
  const std::string message = result.message();
  EXPECT_NE(message.find("2 pixel(s) differ"), std::string::npos) << message;
  EXPECT_NE(message.find("(3, 2): colour 5, expected 0"), std::string::npos) << message;
  EXPECT_NE(message.find(actualPath), std::string::npos) << message;
  EXPECT_NE(message.find(diffPath), std::string::npos) << message;

  EXPECT_TRUE(readSurfacePng(actualPath) ==
              std::vector<uint8_t>(actual.pixels.begin(), actual.pixels.end()));
  const std::vector<uint8_t> diff = readSurfacePng(diffPath);
  // Both differing pixels get 12, whichever side holds the colour other than 0. Pixel 10 agrees on
  // 7 and becomes 8, while pixel 11 is 0 on both sides and stays 0.
  EXPECT_EQ(diff[2 * SCREEN_WIDTH + 3], 12);
  EXPECT_EQ(diff[400 * SCREEN_WIDTH + 600], 12);
  EXPECT_EQ(diff[10], 8);
  EXPECT_EQ(diff[11], 0);
}

TEST(SurfaceCompare, AnUnnamedComparisonIsNamedAfterItsTest) {
  DisplaySurface actual, expected;
  actual.pixels[0] = 1;
  const std::string path =
      testOutputPath("SurfaceCompare.AnUnnamedComparisonIsNamedAfterItsTest", "actual.png");
  std::filesystem::remove(path);
  // Leaving the name out selects Suite.Name, so renaming this test means changing the literal
  // above too.
  const ::testing::AssertionResult result = surfacesMatch(actual, expected);
  ASSERT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find(path), std::string::npos) << result.message();
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST(SurfaceCompare, AgainstAPngFile) {
  DisplaySurface surface;
  surface.pixels[77] = 14;
  const std::string expectedPath = testOutputPath("surface_compare_expected", "png");
  writeSurfacePng(expectedPath, surface.pixels);
  EXPECT_TRUE(surfaceMatchesPng(surface, expectedPath, "surface_compare_png"));
  // The file keeps the surface as it was before this line, so exactly one pixel now differs.
  surface.pixels[78] = 1;
  EXPECT_FALSE(surfaceMatchesPng(surface, expectedPath, "surface_compare_png"));

  const std::string missing = testOutputPath("surface_compare_no_such", "png");
  // Without this a leftover file could be read, and the missing-file case would go untested.
  std::filesystem::remove(missing);
  const ::testing::AssertionResult result =
      surfaceMatchesPng(surface, missing, "surface_compare_none");
  ASSERT_FALSE(result);
  EXPECT_NE(std::string(result.message()).find(missing), std::string::npos) << result.message();
  EXPECT_TRUE(std::filesystem::exists(testOutputPath("surface_compare_none", "actual.png")));
}

}  // namespace
}  // namespace talvex
