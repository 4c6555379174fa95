// PNG files as plain red, green and blue pixels, for screenshots of the program, which come in
// whatever PNG flavour the tool that took them chose (indexed, grey, with alpha, 16 bits).
#pragma once

#include <string>

#include "support/frame_match.h"

namespace talvex::testing {

// Reads any PNG as 8-bit RGB (a file that says it holds sRGB, as screenshots do, keeps its
// levels); throws std::runtime_error naming the file and the reason.
RgbPicture readRgbPng(const std::string& path);

// Writes an 8-bit RGB PNG; throws std::runtime_error naming the file and the reason.
void writeRgbPng(const std::string& path, const RgbPicture& picture);

}  // namespace talvex::testing
