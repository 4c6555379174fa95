// The surface as a PNG file: 640 x 480, an indexed image with the 16-colour palette, pixel value =
// colour index. The simulator's side only: the core links no libpng. A build without libpng (the
// WebAssembly one) compiles png_unavailable.cpp instead, whose functions throw.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace talvex {

// Throws std::runtime_error naming the file when it cannot be written.
void writeSurfacePng(const std::string& path, std::span<const uint8_t> pixels);

// Reads a PNG written by writeSurfacePng (or any 640 x 480 image whose colours are palette
// colours) back into colour indices; throws std::runtime_error when it cannot.
std::vector<uint8_t> readSurfacePng(const std::string& path);

}  // namespace talvex
