// Whether a screenshot of the program shows one of the frames the simulator drew: the picture is
// found in the shot where the program lays it out, turned back into colour indices, and compared
// with the frames pixel for pixel. Nothing is left out of the comparison; which frame it is (how
// many ticks, which start) is what the search finds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace talvex::testing {

// A picture in 8-bit red, green and blue, rows top to bottom, three bytes a pixel.
struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;
};

// The colour of a shot's pixel that is no palette colour, or whose copies at the shot's scale
// disagree (a blurred or shifted picture): it matches no frame.
constexpr int16_t NO_COLOUR = -1;

struct PixelPosition {
  int x = 0;
  int y = 0;
};

// The 640 x 480 picture of a shot, as colour indices or NO_COLOUR, and where it lay.
struct ShotSurface {
  int scale = 1;
  int left = 0;
  int top = 0;
  std::vector<int16_t> indices;
  // The first pixel around the picture, in reading order, that is not black.
  std::optional<PixelPosition> litBorderPixel;
};

// What a shot shows of the area the program drew in: a window partly off the screen shows only
// the part on it. The shot is the part from (left, top) of a width x height area.
struct ShotArea {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
};

// The picture in a shot of a window or a screen: at the largest whole-number scale that fits
// (at least 1), centred. Nothing for a shot smaller than 640 x 480.
std::optional<ShotSurface> surfaceOfShot(const RgbPicture& shot);

// The same in a shot of part of an area: laid out for the area, each surface pixel taken from
// its copies in the shot (NO_COLOUR where the shot holds none), the border checked where the
// shot shows it; left and top are the area's. Nothing for an area smaller than 640 x 480 or a
// shot that does not lie inside it.
std::optional<ShotSurface> surfaceOfShot(const RgbPicture& shot, const ShotArea& area);

struct PixelDifference {
  PixelPosition at;
  int shotColour = 0;  // NO_COLOUR where the shot shows none
  int frameColour = 0;
};

struct FrameMatch {
  bool matched = false;
  size_t frame = 0;  // the frame shown or, without a match, the nearest one
  // Matched with some places still or already showing this frame: caught between two frames.
  std::optional<size_t> partsOf;
  // Without a match: the pixels where the nearest frame differs from the shot, and how many of
  // those lie where every frame has the same colour (outside the tick-dependent part).
  size_t differingPixels = 0;
  size_t differingOutsideTickPart = 0;
  // The first differing pixel in reading order, outside the tick-dependent part if any is.
  std::optional<PixelDifference> firstDifference;
  // The share of the screen where the frames differ among themselves: the tick-dependent part.
  double tickShare = 0;
};

// The frame a shot shows, frames given in the order they were drawn (each 640 x 480 colour
// indices). With betweenFrames, a shot that shows frame i in some places and frame i + 1 in the
// others matches too, as a screenshot taken while a tick's changes reach the screen can: each
// connected group of 8 x 16 text cells where it differs from frame i must equal frame i + 1 over
// the whole of those cells.
FrameMatch matchFrames(std::span<const int16_t> shot, std::span<const std::vector<uint8_t>> frames,
                       bool betweenFrames);

}  // namespace talvex::testing
