// Saving the figures: a new file made exclusively beside the data file, then put in its place;
// where no new file can take its place, the record is written into the data file itself.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "state/data_file.h"
#include "state/data_file_in_place.h"

namespace talvex {
namespace {

namespace fs = std::filesystem;

RecordWriteCall recordWriteCall = ::write;

// Links followed before the chain is taken as a loop, as the system itself does.
constexpr int MOST_LINKS_FOLLOWED = 40;
// Fresh names tried for the new file before the save gives up.
constexpr int MOST_NAMES_TRIED = 100;

// The file the data file stands for: links followed to their end, which need not exist yet.
fs::path saveTarget() {
  fs::path path = fs::absolute(DATA_FILE_NAME);
  for (int links = 0; links < MOST_LINKS_FOLLOWED; ++links) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
    const fs::path target = fs::read_symlink(path, error);
    if (error) return path;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

// One save in progress. Whatever becomes of it, no new file is left behind.
class PendingSave {
 public:
  PendingSave() = default;
  PendingSave(const PendingSave&) = delete;
  PendingSave& operator=(const PendingSave&) = delete;
  ~PendingSave() {
    if (descriptor_ >= 0) ::close(descriptor_);
    if (!newPath_.empty() && !replaced_) ::unlink(newPath_.c_str());
  }

  void open();
  void write(const std::string& record);
  void replace();

  bool replaced() const { return replaced_; }
  const std::optional<SaveFailure>& failure() const { return failure_; }

 private:
  // Records the first reason the save failed and abandons the step.
  [[noreturn]] void fail(SaveFailure why, ErrorCode code) {
    if (!failure_) failure_ = why;
    raiseError(code);
  }
  [[noreturn]] void failWriting(int error);
  void checkTarget();
  void createNewFile();
  void takeOverOwnerAndMode();
  void writeNewFile(const std::string& record);
  // The fallback: the record written into the data file itself. When that cannot even be tried,
  // the save fails for the reason the new file could not be used.
  void writeInPlace(SaveFailure otherwise, ErrorCode otherwiseCode);

  fs::path target_;
  std::string newPath_;
  std::string record_;
  bool inPlace_ = false;
  int descriptor_ = -1;
  struct stat earlier_ {};
  bool targetExists_ = false;
  bool recordWritten_ = false;
  bool replaced_ = false;
  std::optional<SaveFailure> failure_;
};

void PendingSave::failWriting(int error) {
  if (error == ENOSPC || error == EDQUOT) fail(SaveFailure::DiskFull, ErrorCode::DiskFull);
  if (error == EROFS) fail(SaveFailure::DiskWriteProtected, ErrorCode::PermissionDenied);
  fail(SaveFailure::WriteError, ErrorCode::DeviceIoError);
}

// Only a regular file that the process may write is replaced: a write-protected one, a folder,
// a FIFO or a device stays as it is. The look does not wait on a FIFO and follows no link.
void PendingSave::checkTarget() {
  struct stat seen {};
  if (::lstat(target_.c_str(), &seen) == 0 && !S_ISREG(seen.st_mode)) {
    fail(SaveFailure::NotARegularFile, ErrorCode::PathFileAccessError);  // not even opened
  }
  const int existing =
      ::open(target_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (existing < 0) {
    const int error = errno;
    if (error == ENOENT) return;  // a new data file
    if (error == EACCES || error == EPERM) {
      fail(SaveFailure::FileWriteProtected, ErrorCode::PermissionDenied);
    }
    if (error == EROFS) fail(SaveFailure::DiskWriteProtected, ErrorCode::PermissionDenied);
    // A folder (EISDIR), a FIFO no one reads (ENXIO), a link not followed (ELOOP), and the like.
    fail(SaveFailure::NotARegularFile, ErrorCode::PathFileAccessError);
  }
  const bool looked = ::fstat(existing, &earlier_) == 0;
  ::close(existing);
  if (!looked) fail(SaveFailure::WriteError, ErrorCode::DeviceIoError);
  if (!S_ISREG(earlier_.st_mode)) {
    fail(SaveFailure::NotARegularFile, ErrorCode::PathFileAccessError);
  }
  targetExists_ = true;
}

// A name that nothing held before: the open fails rather than follow or reuse what is there, and
// another name is tried.
void PendingSave::createNewFile() {
  std::random_device entropy;
  std::mt19937_64 names(static_cast<uint64_t>(entropy()) << 32 ^ entropy() ^
                        static_cast<uint64_t>(::getpid()));
  const std::string stem = (target_.parent_path() / ("." + target_.filename().string())).string();
  for (int attempt = 0; attempt < MOST_NAMES_TRIED; ++attempt) {
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%016llx", static_cast<unsigned long long>(names()));
    const std::string candidate = stem + suffix;
    descriptor_ = ::open(candidate.c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    if (descriptor_ >= 0) {
      newPath_ = candidate;
      return;
    }
    const int error = errno;
    if (error == EEXIST) continue;
    if (error == EACCES || error == EPERM) {
      // A data file that may be written, in a folder that may not: it is saved in place.
      if (targetExists_) {
        inPlace_ = true;
        return;
      }
      fail(SaveFailure::FolderWriteProtected, ErrorCode::PermissionDenied);
    }
    failWriting(error);
  }
  fail(SaveFailure::WriteError, ErrorCode::PathFileAccessError);
}

// The replacement keeps what the user set on the earlier file: its owner and group where the
// process may give them (others may not, and that is no failure), then its mode.
void PendingSave::takeOverOwnerAndMode() {
  if (!targetExists_ || descriptor_ < 0) return;
  if (::fchown(descriptor_, earlier_.st_uid, earlier_.st_gid) != 0) {
    [[maybe_unused]] const int groupOnly =
        ::fchown(descriptor_, static_cast<uid_t>(-1), earlier_.st_gid);
  }
  if (::fchmod(descriptor_, earlier_.st_mode & 07777) != 0) failWriting(errno);
}

void PendingSave::open() {
  target_ = saveTarget();
  checkTarget();
  createNewFile();
  takeOverOwnerAndMode();
}

void PendingSave::write(const std::string& record) {
  record_ = record;
  if (inPlace_) {
    writeInPlace(SaveFailure::FolderWriteProtected, ErrorCode::PermissionDenied);
  } else {
    writeNewFile(record);
  }
}

void PendingSave::writeInPlace(SaveFailure otherwise, ErrorCode otherwiseCode) {
  const InPlaceOutcome outcome =
      writeRecordInPlace(target_.string(), earlier_, record_, recordWriteCall);
  switch (outcome.result) {
    case InPlaceResult::Written:
      replaced_ = true;
      return;
    case InPlaceResult::Failed:
      failWriting(outcome.error);
    case InPlaceResult::NotPossible:
      break;
  }
  fail(otherwise, otherwiseCode);
}

void PendingSave::writeNewFile(const std::string& record) {
  if (descriptor_ < 0) raiseError(ErrorCode::BadFileMode);
  std::size_t done = 0;
  while (done < record.size()) {
    const ssize_t wrote = recordWriteCall(descriptor_, record.data() + done, record.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) failWriting(wrote < 0 ? errno : ENOSPC);
    done += static_cast<std::size_t>(wrote);
  }
  if (::fsync(descriptor_) != 0) failWriting(errno);
  recordWritten_ = true;
}

// The complete record takes the data file's place in one rename, and the folder is synced so
// that the new name survives a crash. A sticky folder lets no one rename over another user's
// file; one that may be written is then saved in place.
void PendingSave::replace() {
  if (descriptor_ < 0) return;
  const bool closed = ::close(descriptor_) == 0;
  descriptor_ = -1;
  if (!closed) failWriting(errno);
  if (!recordWritten_) fail(SaveFailure::WriteError, ErrorCode::DeviceIoError);
  if (::rename(newPath_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    if (!targetExists_ || (error != EPERM && error != EACCES)) failWriting(error);
    ::unlink(newPath_.c_str());
    newPath_.clear();
    writeInPlace(SaveFailure::WriteError, ErrorCode::DeviceIoError);
    return;
  }
  replaced_ = true;
  const int folder = ::open(target_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

}  // namespace

void setRecordWriteCall(RecordWriteCall call) {
  recordWriteCall = call != nullptr ? call : ::write;
}

std::optional<SaveFailure> saveFigures(Program& program) {
  PendingSave save;
  guardSteps(
      program.display.recovery, [&] { save.open(); },
      [&] { save.write(formatFigureRecord(program.figures)); }, [&] { save.replace(); });
  if (save.replaced()) return std::nullopt;
  return save.failure().value_or(SaveFailure::WriteError);
}

}  // namespace talvex
