#include "platform/files/posix/record_in_place.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

namespace talvex {
namespace {

// Closes the descriptor however the write ends.
class OpenFile {
 public:
  explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  int get() const { return descriptor_; }

 private:
  int descriptor_;
};

// The whole content of a file of the given size, or nothing when it cannot be read, is longer than
// the limit or no longer has that size.
std::optional<std::string> wholeContent(int descriptor, off_t size, std::size_t mostKept) {
  if (size < 0 || static_cast<uint64_t>(size) > mostKept) return std::nullopt;
  const auto expected = static_cast<std::size_t>(size);
  std::string content(expected + 1, '\0');  // one byte more, so that a file that grew is seen
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t got =
        ::pread(descriptor, content.data() + done, content.size() - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  if (done != expected) return std::nullopt;
  content.resize(done);
  return content;
}

// Writes bytes over the file from its start, then cuts it to their length and syncs: 0, or the
// errno of the failure. The file is never shorter than the bytes written so far.
int rewrite(int descriptor, const std::string& bytes, RecordWriteCall write) {
  if (::lseek(descriptor, 0, SEEK_SET) != 0) return errno;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const WriteResult wrote = write(descriptor, bytes.data() + done, bytes.size() - done);
    if (wrote.written == 0) return wrote.systemError != 0 ? wrote.systemError : ENOSPC;
    done += wrote.written;
  }
  if (::ftruncate(descriptor, static_cast<off_t>(bytes.size())) != 0) return errno;
  if (::fsync(descriptor) != 0) return errno;
  return 0;
}

}  // namespace

InPlaceOutcome writeRecordInPlace(const std::string& path, const struct stat& earlier,
                                  const std::string& record, RecordWriteCall write,
                                  std::size_t mostKept) {
  // Read and write: the earlier content is needed to put it back. A link is not followed, and a
  // FIFO or device put there since is not waited on.
  const OpenFile file(
      ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.get() < 0) return {};
  struct stat now {};
  if (::fstat(file.get(), &now) != 0 || !S_ISREG(now.st_mode) || now.st_dev != earlier.st_dev ||
      now.st_ino != earlier.st_ino) {
    return {};
  }
  const std::optional<std::string> kept = wholeContent(file.get(), now.st_size, mostKept);
  if (!kept) return {};

  const int error = rewrite(file.get(), record, write);
  if (error == 0) return {InPlaceResult::Written};
  const bool restored = rewrite(file.get(), *kept, systemWrite) == 0;
  return {InPlaceResult::Failed, error, restored};
}

}  // namespace talvex
