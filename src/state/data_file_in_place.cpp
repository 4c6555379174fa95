#include "state/data_file_in_place.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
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
std::optional<std::string> wholeContent(int descriptor, off_t size) {
  if (size < 0 || static_cast<uint64_t>(size) > DATA_FILE_READ_LIMIT) return std::nullopt;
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

// Empties the file and writes bytes from its start, then syncs: 0, or the errno of the failure.
int rewrite(int descriptor, const std::string& bytes, RecordWriteCall writeCall) {
  if (::ftruncate(descriptor, 0) != 0) return errno;
  if (::lseek(descriptor, 0, SEEK_SET) != 0) return errno;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = writeCall(descriptor, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote < 0) return errno;
    if (wrote == 0) return ENOSPC;  // no progress: taken as no room
    done += static_cast<std::size_t>(wrote);
  }
  if (::fsync(descriptor) != 0) return errno;
  return 0;
}

}  // namespace

InPlaceOutcome writeRecordInPlace(const std::string& path, const struct stat& earlier,
                                  const std::string& record, RecordWriteCall writeCall) {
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
  const std::optional<std::string> kept = wholeContent(file.get(), now.st_size);
  if (!kept) return {};

  const int error = rewrite(file.get(), record, writeCall);
  if (error == 0) return {InPlaceResult::Written};
  // Emptying the file gave back its room, so the earlier content fits again in all but odd cases.
  const bool restored = rewrite(file.get(), *kept, ::write) == 0;
  return {InPlaceResult::Failed, error, restored};
}

}  // namespace talvex
