/*
 * Compares whole surfaces pixel by pixel and leaves pictures behind when they differ. The
 * overloads for surfaces and for PNG files end in the comparison of two pixel spans, which
 * collects the differences in a single pass. Only a failure writes files: the actual image and,
 * when there was something to compare with, a difference image, named after the caller's choice or
 * the running test.
 */
#include "support/surface_compare.h"

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "app/sim/png_snapshot.h"

namespace talvex {
namespace {

// Colour indexes of the difference image: one for pixels that differ, one for matching pixels that
// are not 0, so that the surrounding drawing stays recognisable.
constexpr uint8_t DIFF_MISMATCH = 12;
constexpr uint8_t DIFF_CONTEXT = 8;

std::string runningTestName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // Outside a running test there is no test to name the files after.
  if (info == nullptr) return "surface";
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  // Parameterised names hold slashes; keep the file in the output folder itself.
  for (char& c : name) {
    // For example, Sizes/GridTest.Draws/0 becomes Sizes_GridTest.Draws_0.
    if (c == '/') c = '_';
  }
  return name;
}

std::string chosenName(const std::string& name) {
  return name.empty() ? runningTestName() : name;
}

// The span borrows the surface's pixels, so the surface must outlive it.
std::span<const uint8_t> pixelsOf(const DisplaySurface& surface) {
  return {surface.pixels.data(), surface.pixels.size()};
}

// Writes the picture, and says where or why not, so that a failure message always explains.
std::string writeForInspection(const std::string& path, std::span<const uint8_t> pixels) {
  // A picture that cannot be written must not replace the comparison's own failure with an
  // exception.
  try {
    writeSurfacePng(path, pixels);
    return path;
  } catch (const std::exception& error) {
    return std::string("(not written: ") + error.what() + ")";
  }
}

}  // namespace

std::string testOutputPath(const std::string& name, const std::string& suffix) {
  const std::filesystem::path folder(TALVEX_TEST_OUTPUT_DIR);
  // Creating a folder that already exists is no error, so each call can do this.
  std::filesystem::create_directories(folder);
  return (folder / (name + "." + suffix)).string();
}

::testing::AssertionResult surfacesMatch(std::span<const uint8_t> actual,
                                         std::span<const uint8_t> expected,
                                         const std::string& name) {
  const size_t size = static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT;
  // The loop below indexes both spans up to size, so other lengths must be turned away first.
  if (actual.size() != size || expected.size() != size) {
    return ::testing::AssertionFailure() << "surfaces of " << actual.size() << " and "
                                         << expected.size() << " pixels, not 640 x 480";
  }
  std::vector<uint8_t> diff(size);
  size_t differing = 0;
  size_t first = size;
  for (size_t i = 0; i < size; ++i) {
    if (actual[i] != expected[i]) {
      diff[i] = DIFF_MISMATCH;
      // The old value of differing is tested, so first is set once, at the lowest index. On a
      // failure it is thus a valid index.
      if (differing++ == 0) first = i;
    } else {
      // Matching background stays 0; anything else that matches is drawn in the context colour.
      diff[i] = actual[i] == 0 ? 0 : DIFF_CONTEXT;
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();

  const std::string base = chosenName(name);
  // Pixels are stored row by row, so an index splits into x and y by the width: 1290 is (10, 2),
  // as 1290 = 2 * 640 + 10.
  std::ostringstream message;
  message << differing << " pixel(s) differ; the first at (" << first % SCREEN_WIDTH << ", "
          << first / SCREEN_WIDTH << "): colour " << int{actual[first]} << ", expected "
          << int{expected[first]} << ".\n  actual image:     "
          << writeForInspection(testOutputPath(base, "actual.png"), actual)
          << "\n  difference image: " << writeForInspection(testOutputPath(base, "diff.png"), diff);
  return ::testing::AssertionFailure() << message.str();
}

::testing::AssertionResult surfacesMatch(const DisplaySurface& actual,
                                         const DisplaySurface& expected, const std::string& name) {
  return surfacesMatch(pixelsOf(actual), pixelsOf(expected), name);
}

::testing::AssertionResult surfaceMatchesPng(std::span<const uint8_t> actual,
                                             const std::string& expectedPngPath,
                                             const std::string& name) {
  std::vector<uint8_t> expected;
  try {
    expected = readSurfacePng(expectedPngPath);
  } catch (const std::exception& error) {
    // Without a readable expected image the actual one is still written, so that it can be
    // inspected.
    const std::string base = chosenName(name);
    return ::testing::AssertionFailure()
           << "no expected image: " << error.what() << "\n  actual image: "
           << writeForInspection(testOutputPath(base, "actual.png"), actual);
  }
  return surfacesMatch(actual, expected, chosenName(name));
}

::testing::AssertionResult surfaceMatchesPng(const DisplaySurface& actual,
                                             const std::string& expectedPngPath,
                                             const std::string& name) {
  return surfaceMatchesPng(pixelsOf(actual), expectedPngPath, name);
}

}  // namespace talvex
