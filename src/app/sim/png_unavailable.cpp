// The simulator built without libpng (the WebAssembly build for Node, the Windows build): PNG
// snapshots are not available there, and asking for one fails the run with a clear message. The
// raw dump is the same in every build.
#include <stdexcept>

#include "app/message_text.h"
#include "app/sim/png_snapshot.h"

namespace talvex {

void writeSurfacePng(const std::string& path, std::span<const uint8_t> /*pixels*/) {
  throw std::runtime_error("cannot write " + escapedForMessage(path) +
                           ": this build writes no PNG files (use dump for the surface)");
}

std::vector<uint8_t> readSurfacePng(const std::string& path) {
  throw std::runtime_error("cannot read " + escapedForMessage(path) +
                           ": this build reads no PNG files");
}

}  // namespace talvex
