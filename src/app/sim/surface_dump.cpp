/*
 * Writes the surface's colour indices to a file byte for byte, with no header, after checking that
 * there is exactly one for each pixel.
 */
#include "app/sim/surface_dump.h"

#include <fstream>
#include <stdexcept>

#include "app/sim/message_text.h"
#include "platform/files/path_text.h"
#include "platform/platform.h"

namespace talvex {

void writeSurfaceDump(const std::string& path, std::span<const uint8_t> pixels) {
  if (pixels.size() != static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT) {
    throw std::invalid_argument("a surface dump needs exactly 640 x 480 pixels");
  }
  std::ofstream file(pathOfText(path), std::ios::binary);
  file.write(reinterpret_cast<const char*>(pixels.data()),
             static_cast<std::streamsize>(pixels.size()));
  // Closing flushes the buffered bytes, so the single test below covers opening, writing and
  // flushing alike.
  file.close();
  if (!file)
    throw std::runtime_error("cannot write the surface dump to " + escapedForMessage(path));
}

}  // namespace talvex
