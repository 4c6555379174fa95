// Write calls that fail as a full disk, a full quota or a failing device does, for the save's
// tests to hand to setRecordWriteCall or to a save in place.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace talvex::testing {

ssize_t noRoomLeft(int descriptor, const void* bytes, std::size_t count);
ssize_t overQuota(int descriptor, const void* bytes, std::size_t count);
ssize_t deviceFails(int descriptor, const void* bytes, std::size_t count);
ssize_t writesNothing(int descriptor, const void* bytes, std::size_t count);
// Writes until the file holds 10 bytes, then the disk is full: part of the record lands.
ssize_t fillsUpAfterTenBytes(int descriptor, const void* bytes, std::size_t count);

}  // namespace talvex::testing
