// Writing the record over the file itself, for where no new file can take its place (a folder
// the process may not write, a sticky folder holding another user's file).
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files/system_file.h"

namespace talvex {

enum class InPlaceResult : uint8_t {
  Written,      // the file holds the record, synced to disk
  NotPossible,  // nothing was touched: not the file seen before, or its content cannot be kept
  Failed,       // the write failed; error says why, and the earlier content was written back
};

struct InPlaceOutcome {
  InPlaceResult result = InPlaceResult::NotPossible;
  int error = 0;         // the errno of the failed write
  bool restored = true;  // after a failure: whether the earlier content is back whole
};

// Writes record over the regular file at path from its start through write, only then cuts the
// file to the record's length, and syncs it: a process killed on the way leaves the earlier
// record or the new one at the start of the file, never an empty file. The file must be the one
// seen earlier (the same device and inode) and at most mostKept bytes long, since its whole
// content is kept in memory first: if writing, cutting or syncing fails, that content is written
// back the same way and synced. Mode and owner stay those of the file.
InPlaceOutcome writeRecordInPlace(const std::string& path, const struct stat& earlier,
                                  const std::string& record, RecordWriteCall write,
                                  std::size_t mostKept);

}  // namespace talvex
