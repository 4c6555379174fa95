// Whole-surface comparisons that leave pictures behind when they fail.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>

#include "display/surface.h"

namespace talvex {

// Compares two 640 x 480 surfaces of colour indices. On a mismatch it writes name.actual.png (the
// actual surface) and name.diff.png (colour 12 where the pixels differ, colour 8 where they agree
// on a colour other than 0, else 0) into TALVEX_TEST_OUTPUT_DIR, and the failure message names
// both files, the first differing pixel (reading order) with its two colours, and how many pixels
// differ. An empty name stands for the running test's Suite.Name.
::testing::AssertionResult surfacesMatch(std::span<const uint8_t> actual,
                                         std::span<const uint8_t> expected,
                                         const std::string& name = "");
::testing::AssertionResult surfacesMatch(const DisplaySurface& actual,
                                         const DisplaySurface& expected,
                                         const std::string& name = "");

// The same against an expected PNG (read with readSurfacePng). A missing or unreadable PNG fails
// with the reason, and the actual surface is still written, so that it can be looked at.
::testing::AssertionResult surfaceMatchesPng(std::span<const uint8_t> actual,
                                             const std::string& expectedPngPath,
                                             const std::string& name = "");
::testing::AssertionResult surfaceMatchesPng(const DisplaySurface& actual,
                                             const std::string& expectedPngPath,
                                             const std::string& name = "");

// Where the comparisons write their pictures: TALVEX_TEST_OUTPUT_DIR/name.suffix, the folder
// created when missing.
std::string testOutputPath(const std::string& name, const std::string& suffix);

}  // namespace talvex
