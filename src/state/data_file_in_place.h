// Saving the record into the data file itself, for where no new file can take its place (a
// folder the process may not write, a sticky folder holding another user's file).
#pragma once

#include <sys/stat.h>

#include <string>

#include "state/data_file.h"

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

// Empties the regular file at path and writes record into it through writeCall, then syncs it.
// The file must be the one seen earlier (the same device and inode) and at most
// DATA_FILE_READ_LIMIT bytes long, since its whole content is kept in memory first: if emptying,
// writing or syncing fails, that content is written back and synced. Mode and owner stay those of
// the file.
InPlaceOutcome writeRecordInPlace(const std::string& path, const struct stat& earlier,
                                  const std::string& record, RecordWriteCall writeCall);

}  // namespace talvex
