// Says which of the simulator's frames a screenshot of the program shows, for the end-to-end
// tests (lib/frame_match.sh runs it). Every pixel counts: the picture where the program lays it
// out (the largest whole scale that fits, centred) against the frames, black all around it.
//
// Usage: frame_match [--between-frames] [--largest-tick-share SHARE] [--difference FILE]
//                    [--area WIDTHxHEIGHT+LEFT+TOP] SHOT FRAME...
//   SHOT    a PNG of the program's window or screen
//   FRAME   surface dumps from talvex-sim (its dump command), in the order they were drawn
//   --between-frames       the shot may show a frame with some places of the next one
//   --largest-tick-share   refuse frames that differ among themselves on more of the screen
//   --difference FILE      without a match, the nearest frame with its differing pixels marked
//   --area                 the shot is the part from (LEFT, TOP) of a window of that size, the
//                          rest of which lay off the screen
// Prints "shows FRAME" (and "parts of FRAME" on a second line when caught between two) and exits
// 0; or prints "nearest FRAME PIXELS" and exits 1. Standard error says what was found. Exit 2:
// bad usage or an unreadable file.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/palette.h"
#include "platform/platform.h"
#include "support/frame_match.h"
#include "support/rgb_png.h"

namespace {

using talvex::testing::FrameMatch;
using talvex::testing::NO_COLOUR;
using talvex::testing::PixelDifference;
using talvex::testing::RgbPicture;
using talvex::testing::ShotArea;
using talvex::testing::ShotSurface;

constexpr size_t PIXELS = static_cast<size_t>(talvex::SCREEN_WIDTH) * talvex::SCREEN_HEIGHT;
constexpr uint8_t MARK_DIFFERING = 12;
constexpr uint8_t MARK_AGREEING = 8;

struct Options {
  bool betweenFrames = false;
  double largestTickShare = 1.0;
  std::string differenceFile;
  std::optional<ShotArea> area;
  std::string shot;
  std::vector<std::string> frames;
};

[[noreturn]] void usage() {
  std::fprintf(stderr,
               "usage: frame_match [--between-frames] [--largest-tick-share SHARE] "
               "[--difference FILE] [--area WIDTHxHEIGHT+LEFT+TOP] SHOT FRAME...\n");
  std::exit(2);
}

ShotArea areaOf(const char* text) {
  ShotArea area;
  char end = 0;
  if (std::sscanf(text, "%dx%d+%d+%d%c", &area.width, &area.height, &area.left, &area.top, &end) !=
      4) {
    usage();
  }
  return area;
}

Options optionsOf(int argc, char** argv) {
  Options options;
  int i = 1;
  for (; i < argc && std::string(argv[i]).starts_with("--"); ++i) {
    const std::string option = argv[i];
    if (option == "--between-frames") {
      options.betweenFrames = true;
    } else if (option == "--largest-tick-share" && i + 1 < argc) {
      options.largestTickShare = std::strtod(argv[++i], nullptr);
    } else if (option == "--difference" && i + 1 < argc) {
      options.differenceFile = argv[++i];
    } else if (option == "--area" && i + 1 < argc) {
      options.area = areaOf(argv[++i]);
    } else {
      usage();
    }
  }
  if (argc - i < 2) usage();
  options.shot = argv[i++];
  options.frames.assign(argv + i, argv + argc);
  return options;
}

std::vector<uint8_t> readDump(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<uint8_t> pixels{std::istreambuf_iterator<char>(in), {}};
  if (pixels.size() != PIXELS) {
    throw std::runtime_error(path + " holds " + std::to_string(pixels.size()) +
                             " bytes, not a 640 x 480 surface dump");
  }
  return pixels;
}

std::string colourName(int colour) {
  return colour == NO_COLOUR ? "no palette colour" : "colour " + std::to_string(colour);
}

void writeDifference(const std::string& path, const std::vector<int16_t>& shot,
                     const std::vector<uint8_t>& frame) {
  RgbPicture picture{talvex::SCREEN_WIDTH, talvex::SCREEN_HEIGHT, {}};
  picture.rgb.reserve(PIXELS * 3);
  for (size_t p = 0; p < PIXELS; ++p) {
    const bool differs = shot[p] != frame[p];
    const uint8_t mark = differs ? MARK_DIFFERING : (frame[p] != 0 ? MARK_AGREEING : 0);
    const talvex::Rgb& colour = talvex::PALETTE[mark];
    picture.rgb.insert(picture.rgb.end(), {colour.red, colour.green, colour.blue});
  }
  talvex::testing::writeRgbPng(path, picture);
}

void reportNearest(const Options& options, const FrameMatch& match) {
  std::printf("nearest %s %zu\n", options.frames[match.frame].c_str(), match.differingPixels);
  std::fprintf(stderr, "%s: no frame matches; the nearest, %s, differs in %zu pixel%s, %zu of them",
               options.shot.c_str(), options.frames[match.frame].c_str(), match.differingPixels,
               match.differingPixels == 1 ? "" : "s", match.differingOutsideTickPart);
  std::fprintf(stderr, " outside the tick-dependent part");
  if (match.firstDifference) {
    const PixelDifference& first = *match.firstDifference;
    std::fprintf(stderr, "; first at (%d, %d): %s in the shot, %s in the frame", first.at.x,
                 first.at.y, colourName(first.shotColour).c_str(),
                 colourName(first.frameColour).c_str());
  }
  std::fprintf(stderr, "\n");
}

int run(const Options& options) {
  const RgbPicture shot = talvex::testing::readRgbPng(options.shot);
  const std::optional<ShotSurface> surface =
      options.area ? talvex::testing::surfaceOfShot(shot, *options.area)
                   : talvex::testing::surfaceOfShot(shot);
  if (!surface) {
    throw std::runtime_error(options.shot + (options.area ? " does not lie inside the area given"
                                                          : " is smaller than 640 x 480"));
  }
  std::vector<std::vector<uint8_t>> frames;
  for (const std::string& path : options.frames) frames.push_back(readDump(path));
  const FrameMatch match =
      talvex::testing::matchFrames(surface->indices, frames, options.betweenFrames);
  std::fprintf(stderr,
               "%s: the picture at scale %d from (%d, %d); the %zu frames differ among "
               "themselves on %.2f%% of the screen\n",
               options.shot.c_str(), surface->scale, surface->left, surface->top, frames.size(),
               100 * match.tickShare);
  if (match.tickShare > options.largestTickShare) {
    std::fprintf(stderr, "%s: the frames differ on more than %.2f%% of the screen: refused\n",
                 options.shot.c_str(), 100 * options.largestTickShare);
    return 1;
  }
  if (surface->litBorderPixel) {
    std::fprintf(stderr, "%s: the border around the picture is not black at (%d, %d)\n",
                 options.shot.c_str(), surface->litBorderPixel->x, surface->litBorderPixel->y);
    return 1;
  }
  if (!match.matched) {
    reportNearest(options, match);
    if (!options.differenceFile.empty()) {
      writeDifference(options.differenceFile, surface->indices, frames[match.frame]);
    }
    return 1;
  }
  std::printf("shows %s\n", options.frames[match.frame].c_str());
  std::fprintf(stderr, "%s shows %s", options.shot.c_str(), options.frames[match.frame].c_str());
  if (match.partsOf) {
    std::printf("parts of %s\n", options.frames[*match.partsOf].c_str());
    std::fprintf(stderr, ", caught on its way to %s", options.frames[*match.partsOf].c_str());
  }
  std::fprintf(stderr, "\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(optionsOf(argc, argv));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "frame_match: %s\n", error.what());
    return 2;
  }
}
