// Things a careless or hostile user may leave under a file name the program reads: huge and
// sparse files, a single endless line, junk, a folder, a FIFO, a device.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace talvex::testing {

// A gibibyte, the size of the huge files: made sparse, they cost no disk.
constexpr int64_t HUGE_FILE_BYTES = int64_t{1} << 30;

// Writes start to name and then makes the file size bytes long with ftruncate: the rest reads as
// NUL bytes and takes no room on disk.
void makeSparseFile(const std::string& name, const std::string& start, int64_t size);

// size bytes of pseudo-random junk, the same for the same seed.
std::string junkBytes(std::size_t size, uint32_t seed);

// One hostile thing under a name. bytes holds what reading the whole of it would give when it is
// a regular file of modest size, and nothing for the rest (folders, FIFOs, devices, huge files,
// whose expectations the tests state themselves).
struct HostileFile {
  const char* what;
  std::function<void(const std::string& name)> make;
  std::optional<std::string> bytes;
};

// Folder, FIFO, a link to the zero device (endless NULs), empty file, binary junk.
std::vector<HostileFile> hostileNonFiles();

}  // namespace talvex::testing
