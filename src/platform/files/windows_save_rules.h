// What the save on Windows makes of the numbers Windows answers with: its error codes and a
// file's attributes. Plain rules apart from windows.h, so that they are tested on any machine;
// windows/system_save.cpp holds the numbers to windows.h's own.
#pragma once

#include <cstdint>

#include "platform/files/record_save.h"

namespace talvex::windows_numbers {

// Error codes (winerror.h).
constexpr uint32_t FILE_NOT_FOUND = 2;
constexpr uint32_t PATH_NOT_FOUND = 3;
constexpr uint32_t ACCESS_DENIED = 5;
constexpr uint32_t WRITE_PROTECT = 19;
constexpr uint32_t SHARING_VIOLATION = 32;
constexpr uint32_t HANDLE_DISK_FULL = 39;
constexpr uint32_t FILE_EXISTS = 80;
constexpr uint32_t DISK_FULL = 112;
constexpr uint32_t ALREADY_EXISTS = 183;
constexpr uint32_t DISK_QUOTA_EXCEEDED = 1295;  // not in the mingw-w64 headers

// File attributes (winnt.h), and what GetFileAttributes answers for no file.
constexpr uint32_t ATTRIBUTE_READONLY = 0x1;
constexpr uint32_t ATTRIBUTE_DIRECTORY = 0x10;
constexpr uint32_t ATTRIBUTE_DEVICE = 0x40;
constexpr uint32_t INVALID_ATTRIBUTES = 0xFFFF'FFFF;

}  // namespace talvex::windows_numbers

namespace talvex {

// What stands under the name, as its attributes and the error of the look tell it.
enum class WindowsTarget : uint8_t {
  Missing,          // a new file is made
  Writable,         // a file that may be replaced
  ReadOnly,         // the read-only attribute: the user's word that it is write-protected
  NotARegularFile,  // a folder or a device
  Unknown,          // the look itself failed
};
WindowsTarget windowsTargetOf(uint32_t attributes, uint32_t lookError);

// Why a write, a flush or a move failed.
SaveFailure windowsWriteFailureOf(uint32_t error);

// Why opening the existing file for writing failed: it was there a moment ago.
SaveFailure windowsOpenFailureOf(uint32_t error);

// Whether a new file's name was taken already, so that another is tried.
bool windowsNameTaken(uint32_t error);

}  // namespace talvex
