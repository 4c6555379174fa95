/*
 * Opens a name as a regular file with two checks, by path before the open and by descriptor after
 * it, then hands out bytes as they are asked for; the object owns the descriptor and its
 * destructor closes it.
 */
#include "state/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "numbers/run_error.h"

namespace talvex {
namespace {

[[noreturn]] void raiseOpenError(int error) {
  raiseError(error == ENOENT ? ErrorCode::FileNotFound : ErrorCode::PermissionDenied);
}

}  // namespace

InputFile::InputFile(const char* name) {
  struct stat before {};
  if (::stat(name, &before) != 0) raiseOpenError(errno);
  if (!S_ISREG(before.st_mode)) raiseError(ErrorCode::PathFileAccessError);
  // O_NONBLOCK: should the name become a FIFO between the look and the open, the open returns.
  descriptor_ = ::open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor_ < 0) raiseOpenError(errno);
  struct stat opened {};
  // The name may stand for something else by now, so the opened descriptor is checked too. A
  // constructor left by an exception runs no destructor, hence the close here.
  if (::fstat(descriptor_, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(descriptor_);
    descriptor_ = -1;
    raiseError(ErrorCode::PathFileAccessError);
  }
}

InputFile::~InputFile() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::size_t InputFile::read(char* bytes, std::size_t count) {
  for (;;) {
    const ssize_t got = ::read(descriptor_, bytes, count);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) raiseError(ErrorCode::DeviceIoError);
  }
}

}  // namespace talvex
