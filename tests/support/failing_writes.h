// Write calls that fail as a full disk, a full quota or a failing device does, for the save's
// tests to hand to saveFigures in place of the system's own.
#pragma once

#include <cstddef>

#include "platform/files/system_file.h"

namespace talvex::testing {

WriteResult noRoomLeft(SystemFile file, const char* bytes, std::size_t count);
WriteResult overQuota(SystemFile file, const char* bytes, std::size_t count);
WriteResult deviceFails(SystemFile file, const char* bytes, std::size_t count);
WriteResult writesNothing(SystemFile file, const char* bytes, std::size_t count);
// Writes until the file's position reaches 10 bytes, then the disk is full: part of the record
// lands.
WriteResult fillsUpAfterTenBytes(SystemFile file, const char* bytes, std::size_t count);

}  // namespace talvex::testing
