/*
 * Opens, reads, writes and closes files through Win32 handles carried as SystemFile values.
 * openForReading judges the name by its attributes first, then opens it and checks the handle
 * itself, giving either a handle or a reason for refusal. Reads and writes may move fewer bytes
 * than asked, so callers loop until done.
 */
#include "platform/files/system_file.h"

#include <windows.h>

#include <algorithm>

#include "platform/files/windows/wide_names.h"
#include "platform/files/windows_save_rules.h"

namespace talvex {
namespace {

HANDLE handleOf(SystemFile file) {
  return reinterpret_cast<HANDLE>(file);
}

// The most one call moves: a DWORD counts the bytes.
constexpr std::size_t MOST_BYTES_PER_CALL = std::size_t{1} << 30;

}  // namespace

WriteResult systemWrite(SystemFile file, const char* bytes, std::size_t count) {
  DWORD wrote = 0;
  // Capped before the cast, which would otherwise drop the high bits: a count of 4 GiB would
  // become 0. A 3 GiB request moves at most 1 GiB here.
  const auto asked = static_cast<DWORD>(std::min(count, MOST_BYTES_PER_CALL));
  if (!WriteFile(handleOf(file), bytes, asked, &wrote, nullptr)) {
    return {0, static_cast<int>(GetLastError())};
  }
  return {wrote, 0};
}

ReadingFile openForReading(const char* name) {
  const std::wstring wide = wideNameOf(name);
  const DWORD attributes = GetFileAttributesW(wide.c_str());
  // The error is read only after a failed look, since a successful call need not reset the last
  // one.
  switch (windowsTargetOf(attributes, attributes == INVALID_FILE_ATTRIBUTES ? GetLastError() : 0)) {
    case WindowsTarget::Missing:
      return {-1, ReadRefusal::Missing};
    case WindowsTarget::Unknown:
      return {-1, ReadRefusal::Refused};
    case WindowsTarget::NotARegularFile:
      return {-1, ReadRefusal::NotARegularFile};
    case WindowsTarget::ReadOnly:
    case WindowsTarget::Writable:
      break;
  }
  // Others may go on reading, writing, even replacing it while it is read.
  const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    // The file can vanish between the look at its attributes and this open, so missing is told
    // apart here again.
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return {-1, missing ? ReadRefusal::Missing : ReadRefusal::Refused};
  }
  if (GetFileType(file) != FILE_TYPE_DISK) {
    CloseHandle(file);
    return {-1, ReadRefusal::NotARegularFile};
  }
  return {reinterpret_cast<SystemFile>(file), std::nullopt};
}

std::optional<std::size_t> readSome(SystemFile file, char* bytes, std::size_t count) {
  DWORD got = 0;
  const auto asked = static_cast<DWORD>(std::min(count, MOST_BYTES_PER_CALL));
  if (!ReadFile(handleOf(file), bytes, asked, &got, nullptr)) {
    // End of file is 0 bytes, not a failure; an empty optional means the read failed.
    if (GetLastError() == ERROR_HANDLE_EOF) return 0;
    return std::nullopt;
  }
  return got;
}

void closeFile(SystemFile file) {
  // The -1 that comes with a refusal equals INVALID_HANDLE_VALUE, so closing it does nothing.
  if (handleOf(file) != INVALID_HANDLE_VALUE) CloseHandle(handleOf(file));
}

}  // namespace talvex
