// Replacing a small file with a record so that a crash at any moment leaves the earlier record or
// the new one: written under a fresh name beside it and put in its place, or, where no new file
// can take its place, written over the file itself. The rules are the same on every system; each
// writes them with its own calls (system_save.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/files/system_file.h"

namespace talvex {

// Why a save did not replace the file.
enum class SaveFailure : uint8_t {
  NotARegularFile,       // a folder, a FIFO or a device stands under the name
  FileWriteProtected,    // the file may not be written (on Windows: its read-only attribute)
  FolderWriteProtected,  // no new file may be made in its folder, nor the file written in place
  DiskWriteProtected,    // the file system is read-only
  DiskFull,              // no room for the record
  WriteError,            // any other failure of the writing
};

// One save of a record into the file named name in the current folder, in three steps taken in
// order: open (look at the file, make the new one), write (the record, synced to disk), replace
// (the new file takes the old one's place). Each gives why it failed, or nothing; a step after a
// failed one does what is still possible. Whatever becomes of the save, no new file is left
// behind, and a failed save leaves the earlier file byte for byte. Where the record is written
// into the file itself, its earlier content (at most mostKept bytes, else no save in place) is
// kept and written back if the writing fails. Every byte of the record goes through writeCall.
class RecordFileSave {
 public:
  RecordFileSave(const char* name, RecordWriteCall writeCall, std::size_t mostKept);
  ~RecordFileSave();
  RecordFileSave(const RecordFileSave&) = delete;
  RecordFileSave& operator=(const RecordFileSave&) = delete;

  std::optional<SaveFailure> open();
  std::optional<SaveFailure> write(const std::string& record);
  std::optional<SaveFailure> replace();
  // Whether the file now holds the record.
  bool replaced() const;

  class Steps;  // the system's own

 private:
  std::unique_ptr<Steps> steps_;
};

// Removes what saves of the file named name left in the current folder when they were killed:
// only files under the new-file names saves use (save_names.h), regular, the user's own, and
// held by no save still running.
void removeLeftoverSaves(const char* name);

}  // namespace talvex
