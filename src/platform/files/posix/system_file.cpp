/*
 * Wraps descriptor calls so that failures come back as values, and reads and writes interrupted by
 * a signal start again. One call may move fewer bytes than asked, so a caller wanting them all has
 * to loop.
 */
#include "platform/files/system_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace talvex {

WriteResult systemWrite(SystemFile file, const char* bytes, std::size_t count) {
  for (;;) {
    const ssize_t wrote = ::write(static_cast<int>(file), bytes, count);
    if (wrote >= 0) return {static_cast<std::size_t>(wrote), 0};
    if (errno != EINTR) return {0, errno};
  }
}

ReadingFile openForReading(const char* name) {
  const auto refusalOf = [](int error) {
    return error == ENOENT ? ReadRefusal::Missing : ReadRefusal::Refused;
  };
  struct stat before {};
  // Looked at before opening, since opening a device can itself have effects; a link to a regular
  // file passes.
  if (::stat(name, &before) != 0) return {-1, refusalOf(errno)};
  if (!S_ISREG(before.st_mode)) return {-1, ReadRefusal::NotARegularFile};
  // O_NONBLOCK: should the name become a FIFO between the look and the open, the open returns.
  const int descriptor = ::open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return {-1, refusalOf(errno)};
  struct stat opened {};
  // The name may stand for another file by now, so the descriptor itself is checked.
  if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(descriptor);
    return {-1, ReadRefusal::NotARegularFile};
  }
  return {descriptor, std::nullopt};
}

std::optional<std::size_t> readSome(SystemFile file, char* bytes, std::size_t count) {
  for (;;) {
    const ssize_t got = ::read(static_cast<int>(file), bytes, count);
    // Zero is the end of the file, nullopt an error.
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) return std::nullopt;
  }
}

void closeFile(SystemFile file) {
  if (file >= 0) ::close(static_cast<int>(file));
}

}  // namespace talvex
