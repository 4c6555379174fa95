/*
 * Replacement write calls that report a byte count and an errno value, so a save can meet a chosen
 * failure without a disk that is really full.
 */
#include "support/failing_writes.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace talvex::testing {

WriteResult noRoomLeft(SystemFile, const char*, std::size_t) {
  return {0, ENOSPC};
}

WriteResult overQuota(SystemFile, const char*, std::size_t) {
  return {0, EDQUOT};
}

WriteResult deviceFails(SystemFile, const char*, std::size_t) {
  return {0, EIO};
}

WriteResult writesNothing(SystemFile, const char*, std::size_t) {
  return {0, 0};
}

// From position 4 a 20-byte write is cut to 6 bytes; the next call, at position 10, gets ENOSPC.
WriteResult fillsUpAfterTenBytes(SystemFile file, const char* bytes, std::size_t count) {
  const off_t position = ::lseek(static_cast<int>(file), 0, SEEK_CUR);
  if (position < 0 || position >= 10) return noRoomLeft(file, bytes, count);
  return systemWrite(file, bytes,
                     std::min<std::size_t>(count, 10 - static_cast<std::size_t>(position)));
}

}  // namespace talvex::testing
