// The part of a record's save that each system does with its own calls (posix/system_save.cpp,
// windows/system_save.cpp). The order of the steps and the choices between them are the same on
// every system (record_save.cpp). A call that fails abandons its step (save_step.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/files/record_save.h"
#include "platform/files/system_file.h"

namespace talvex {

// What came of an attempt to make the new file under one name.
enum class NewFileMade : uint8_t {
  Made,           // the new file is open, held against removal until it takes the target's place
  NameTaken,      // something stands under the name: another is tried
  FolderRefused,  // the folder may not be written
};

class SystemSave {
 public:
  SystemSave() = default;
  SystemSave(const SystemSave&) = delete;
  SystemSave& operator=(const SystemSave&) = delete;
  // Closes the new file, and removes it unless it has taken the target's place.
  virtual ~SystemSave() = default;

  // Looks at the file the name stands for, failing where it may not be replaced.
  virtual void lookAtTarget() = 0;
  // Whether a file stood under the name when it was looked at.
  virtual bool targetExists() const = 0;
  // The number that tells this process's new-file names from another's.
  virtual uint64_t processNumber() const = 0;
  // Makes the new file under the name newFileNameFor gives for nameNumber; any failure other
  // than those answered fails the step.
  virtual NewFileMade makeNewFile(uint64_t nameNumber) = 0;
  virtual bool hasNewFile() const = 0;
  virtual SystemFile newFile() const = 0;
  // Why a write that wrote nothing failed; systemError is as in WriteResult.
  virtual SaveFailure writeFailureOf(int systemError) const = 0;
  // Flushes the written new file to disk.
  virtual void syncNewFile() = 0;
  // Puts the new file in the target's place, or answers false where that was refused but the
  // existing target may be written in place (the new file is then removed).
  virtual bool moveOverTarget() = 0;
  // Writes record over the target itself, failing with otherwise where that cannot be tried.
  virtual void writeInPlace(const std::string& record, RecordWriteCall write, std::size_t mostKept,
                            SaveFailure otherwise) = 0;
};

// The system's part of a save of the file named name.
std::unique_ptr<SystemSave> systemSaveOf(const char* name);

}  // namespace talvex
