/*
 * Maps error codes to fixed texts and throws them as RunError, whose what() comes back to
 * errorText for its words.
 */
#include "numbers/run_error.h"

namespace talvex {

// Each result is a string literal, so the pointer stays valid for the whole run and is never
// freed.
const char* errorText(ErrorCode code) {
  switch (code) {
    case ErrorCode::IllegalFunctionCall:
      return "Illegal function call";
    case ErrorCode::Overflow:
      return "Overflow";
    case ErrorCode::OutOfMemory:
      return "Out of memory";
    case ErrorCode::DivisionByZero:
      return "Division by zero";
    case ErrorCode::InternalError:
      return "Internal error";
    case ErrorCode::FileNotFound:
      return "File not found";
    case ErrorCode::BadFileMode:
      return "Bad file mode";
    case ErrorCode::DeviceIoError:
      return "Device I/O error";
    case ErrorCode::DiskFull:
      return "Disk full";
    case ErrorCode::InputPastEndOfFile:
      return "Input past end of file";
    case ErrorCode::BadFileName:
      return "Bad file name";
    case ErrorCode::PermissionDenied:
      return "Permission denied";
    case ErrorCode::PathFileAccessError:
      return "Path/File access error";
  }
  // Reached only by a number cast to ErrorCode that matches no enumerator, such as 99.
  return "Unprintable error";
}

// When guardStep's inner handlers call this, the new RunError still lands in its outer catch.
void raiseError(ErrorCode code) {
  throw RunError(code);
}

}  // namespace talvex
