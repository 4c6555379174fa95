/*
 * Turns a refusal to open into a numbered run error, then hands out the file's bytes piecemeal
 * until the destructor closes it.
 */
#include "state/input_file.h"

#include "numbers/run_error.h"

namespace talvex {

InputFile::InputFile(const char* name) {
  const ReadingFile opened = openForReading(name);
  if (opened.refusal) {
    // No case breaks: each relies on raiseError not returning, or Missing would fall into the next
    // one.
    switch (*opened.refusal) {
      case ReadRefusal::Missing:
        raiseError(ErrorCode::FileNotFound);
      case ReadRefusal::NotARegularFile:
        raiseError(ErrorCode::PathFileAccessError);
      case ReadRefusal::Refused:
        raiseError(ErrorCode::PermissionDenied);
    }
  }
  file_ = opened.file;
}

InputFile::~InputFile() {
  closeFile(file_);
}

std::size_t InputFile::read(char* bytes, std::size_t count) {
  const std::optional<std::size_t> got = readSome(file_, bytes, count);
  if (!got) raiseError(ErrorCode::DeviceIoError);
  return *got;
}

}  // namespace talvex
