// Reading a file of the current directory in pieces, never more than the caller asks for.
#pragma once

#include <cstddef>

#include "platform/files/system_file.h"

namespace talvex {

// A regular file open for reading. Anything else that a name may stand for (a folder, a FIFO, a
// device) is refused before it is opened, and opening never waits, so a FIFO planted under the
// name cannot hold the program up.
class InputFile {
 public:
  // Error 53 "File not found" when there is nothing under name, 75 "Path/File access error" when
  // it is not a regular file, 70 "Permission denied" when it cannot be opened.
  explicit InputFile(const char* name);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Reads up to count bytes into bytes and returns how many; 0 only at the end of the file.
  // Error 57 "Device I/O error" when the reading fails.
  std::size_t read(char* bytes, std::size_t count);

 private:
  SystemFile file_ = -1;
};

}  // namespace talvex
