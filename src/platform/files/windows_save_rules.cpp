/*
 * Sorts Windows attributes and error codes into the save's own outcomes, with no system calls or
 * state. The same code can mean different things by step: ACCESS_DENIED is a write-protected file
 * when opening, but a plain write error when writing. Codes not listed fall to each function's
 * default.
 */
#include "platform/files/windows_save_rules.h"

namespace talvex {

namespace codes = windows_numbers;

WindowsTarget windowsTargetOf(uint32_t attributes, uint32_t lookError) {
  // Must come first: the invalid value has all bits set and would pass for a directory below.
  if (attributes == codes::INVALID_ATTRIBUTES) {
    const bool missing = lookError == codes::FILE_NOT_FOUND || lookError == codes::PATH_NOT_FOUND;
    return missing ? WindowsTarget::Missing : WindowsTarget::Unknown;
  }
  // Tested before read-only, so a folder with that attribute (0x11) counts as NotARegularFile.
  if ((attributes & (codes::ATTRIBUTE_DIRECTORY | codes::ATTRIBUTE_DEVICE)) != 0) {
    return WindowsTarget::NotARegularFile;
  }
  if ((attributes & codes::ATTRIBUTE_READONLY) != 0) return WindowsTarget::ReadOnly;
  return WindowsTarget::Writable;
}

SaveFailure windowsWriteFailureOf(uint32_t error) {
  switch (error) {
    case codes::DISK_FULL:
    case codes::HANDLE_DISK_FULL:
    case codes::DISK_QUOTA_EXCEEDED:
      return SaveFailure::DiskFull;
    case codes::WRITE_PROTECT:
      return SaveFailure::DiskWriteProtected;
    default:
      return SaveFailure::WriteError;
  }
}

SaveFailure windowsOpenFailureOf(uint32_t error) {
  switch (error) {
    case codes::ACCESS_DENIED:
      return SaveFailure::FileWriteProtected;
    case codes::WRITE_PROTECT:
      return SaveFailure::DiskWriteProtected;
    case codes::SHARING_VIOLATION:
      return SaveFailure::WriteError;  // another program holds it; a later save may succeed
    default:
      return SaveFailure::NotARegularFile;
  }
}

bool windowsNameTaken(uint32_t error) {
  return error == codes::FILE_EXISTS || error == codes::ALREADY_EXISTS;
}

}  // namespace talvex
