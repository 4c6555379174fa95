// Files as the system opens, reads and writes them: the calls the data file and the texts go
// through, written once per system (posix/, windows/). Names are of the current folder, whose
// own name may be in any language (Windows takes it in wide characters).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace talvex {

// An open file as the system names it: a descriptor on POSIX, a HANDLE on Windows.
using SystemFile = std::intptr_t;

// What one write call did: the bytes it wrote, or, when it wrote none, the system's number for
// why (errno on POSIX, GetLastError on Windows); 0 for neither is taken as no room.
struct WriteResult {
  std::size_t written = 0;
  int systemError = 0;
};

// The call that writes a record's bytes into an open file: systemWrite, unless a test hands in
// one that fails as a full disk does.
using RecordWriteCall = WriteResult (*)(SystemFile file, const char* bytes, std::size_t count);
WriteResult systemWrite(SystemFile file, const char* bytes, std::size_t count);

// Why a file could not be opened for reading.
enum class ReadRefusal : uint8_t {
  Missing,          // nothing under the name
  NotARegularFile,  // a folder, a FIFO, a device
  Refused,          // there, but the process may not read it
};

// A regular file open for reading, or why there is none. Opening never waits, so a FIFO planted
// under the name cannot hold the program up.
struct ReadingFile {
  SystemFile file = -1;
  std::optional<ReadRefusal> refusal;
};
ReadingFile openForReading(const char* name);

// Reads up to count bytes, returns how many (0 at the end of the file), nothing on a failure.
std::optional<std::size_t> readSome(SystemFile file, char* bytes, std::size_t count);

void closeFile(SystemFile file);

}  // namespace talvex
