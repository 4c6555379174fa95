#include "support/failing_writes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace talvex::testing {

ssize_t noRoomLeft(int, const void*, std::size_t) {
  errno = ENOSPC;
  return -1;
}

ssize_t overQuota(int, const void*, std::size_t) {
  errno = EDQUOT;
  return -1;
}

ssize_t deviceFails(int, const void*, std::size_t) {
  errno = EIO;
  return -1;
}

// errno stays as it was, so a caller has only the count of 0 to go by.
ssize_t writesNothing(int, const void*, std::size_t) {
  return 0;
}

ssize_t fillsUpAfterTenBytes(int descriptor, const void* bytes, std::size_t count) {
  struct stat status {};
  ::fstat(descriptor, &status);
  // From an empty file, a 25-byte write lands 10 bytes; the next call finds size 10 and fails with
  // ENOSPC.
  if (status.st_size >= 10) return noRoomLeft(descriptor, bytes, count);
  return ::write(descriptor, bytes, std::min<std::size_t>(count, 10));
}

}  // namespace talvex::testing
