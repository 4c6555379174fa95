// The save on POSIX: a new file made exclusively beside the target and locked while it is
// written, then renamed over the target; where no new file can take its place, the record is
// written into the target itself.
#include "platform/files/system_save.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/files/posix/record_in_place.h"
#include "platform/files/save_names.h"
#include "platform/files/save_step.h"

namespace talvex {
namespace {

namespace fs = std::filesystem;

// Links followed before the chain is taken as a loop, as the system itself does.
constexpr int MOST_LINKS_FOLLOWED = 40;

// The file the name stands for: links followed to their end, which need not exist yet.
fs::path saveTarget(const char* name) {
  fs::path path = fs::absolute(name);
  for (int links = 0; links < MOST_LINKS_FOLLOWED; ++links) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
    const fs::path target = fs::read_symlink(path, error);
    if (error) return path;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

[[noreturn]] void fail(SaveFailure why) {
  failSaveStep(why);
}

SaveFailure writeFailureOfErrno(int error) {
  if (error == ENOSPC || error == EDQUOT) return SaveFailure::DiskFull;
  if (error == EROFS) return SaveFailure::DiskWriteProtected;
  return SaveFailure::WriteError;
}

[[noreturn]] void failWriting(int error) {
  fail(writeFailureOfErrno(error));
}

// Whether the descriptor is still the file under path: a cleaner of leftovers (another program
// starting) may have removed the name between its making and its locking.
bool stillNamed(int descriptor, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(descriptor, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

class PosixSave final : public SystemSave {
 public:
  explicit PosixSave(const char* name) : name_(name) {}
  ~PosixSave() override {
    if (descriptor_ >= 0) ::close(descriptor_);
    if (!newPath_.empty()) ::unlink(newPath_.c_str());
  }
  PosixSave(const PosixSave&) = delete;
  PosixSave& operator=(const PosixSave&) = delete;

  void lookAtTarget() override;
  bool targetExists() const override { return targetExists_; }
  uint64_t processNumber() const override { return static_cast<uint64_t>(::getpid()); }
  NewFileMade makeNewFile(uint64_t nameNumber) override;
  bool hasNewFile() const override { return descriptor_ >= 0; }
  SystemFile newFile() const override { return descriptor_; }
  SaveFailure writeFailureOf(int systemError) const override {
    return writeFailureOfErrno(systemError != 0 ? systemError : ENOSPC);
  }
  void syncNewFile() override {
    if (::fsync(descriptor_) != 0) failWriting(errno);
  }
  bool moveOverTarget() override;
  void writeInPlace(const std::string& record, RecordWriteCall write, std::size_t mostKept,
                    SaveFailure otherwise) override;

 private:
  void takeOverOwnerAndMode();
  void closeNewFile() {
    ::close(descriptor_);
    descriptor_ = -1;
  }

  std::string name_;
  fs::path target_;
  std::string newPath_;
  int descriptor_ = -1;
  struct stat earlier_ {};
  bool targetExists_ = false;
};

// Only a regular file that the process may write is replaced: a write-protected one, a folder,
// a FIFO or a device stays as it is. The look does not wait on a FIFO and follows no link.
void PosixSave::lookAtTarget() {
  target_ = saveTarget(name_.c_str());
  struct stat seen {};
  if (::lstat(target_.c_str(), &seen) == 0 && !S_ISREG(seen.st_mode)) {
    fail(SaveFailure::NotARegularFile);  // not even opened
  }
  const int existing =
      ::open(target_.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (existing < 0) {
    const int error = errno;
    if (error == ENOENT) return;  // a new file
    if (error == EACCES || error == EPERM) fail(SaveFailure::FileWriteProtected);
    if (error == EROFS) fail(SaveFailure::DiskWriteProtected);
    // A folder (EISDIR), a FIFO no one reads (ENXIO), a link not followed (ELOOP), and the like.
    fail(SaveFailure::NotARegularFile);
  }
  const bool looked = ::fstat(existing, &earlier_) == 0;
  ::close(existing);
  if (!looked) fail(SaveFailure::WriteError);
  if (!S_ISREG(earlier_.st_mode)) fail(SaveFailure::NotARegularFile);
  targetExists_ = true;
}

// The open fails rather than follow or reuse what is there. The new file stays locked until it
// has taken the target's place, which tells a program cleaning up leftovers that this one is no
// leftover.
NewFileMade PosixSave::makeNewFile(uint64_t nameNumber) {
  const std::string candidate =
      (target_.parent_path() / newFileNameFor(target_.filename().string(), nameNumber)).string();
  const int descriptor = ::open(
      candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
  if (descriptor >= 0) {
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && stillNamed(descriptor, candidate)) {
      descriptor_ = descriptor;
      newPath_ = candidate;
      takeOverOwnerAndMode();
      return NewFileMade::Made;
    }
    ::close(descriptor);  // taken for a leftover by a program starting: another name
    return NewFileMade::NameTaken;
  }
  const int error = errno;
  if (error == EEXIST) return NewFileMade::NameTaken;
  if (error == EACCES || error == EPERM) return NewFileMade::FolderRefused;
  failWriting(error);
}

// The replacement keeps what the user set on the earlier file: its owner and group where the
// process may give them (others may not, and that is no failure), then its mode.
void PosixSave::takeOverOwnerAndMode() {
  if (!targetExists_) return;
  if (::fchown(descriptor_, earlier_.st_uid, earlier_.st_gid) != 0) {
    [[maybe_unused]] const int groupOnly =
        ::fchown(descriptor_, static_cast<uid_t>(-1), earlier_.st_gid);
  }
  if (::fchmod(descriptor_, earlier_.st_mode & 07777) != 0) failWriting(errno);
}

void PosixSave::writeInPlace(const std::string& record, RecordWriteCall write, std::size_t mostKept,
                             SaveFailure otherwise) {
  const InPlaceOutcome outcome =
      writeRecordInPlace(target_.string(), earlier_, record, write, mostKept);
  switch (outcome.result) {
    case InPlaceResult::Written:
      return;
    case InPlaceResult::Failed:
      failWriting(outcome.error);
    case InPlaceResult::NotPossible:
      break;
  }
  fail(otherwise);
}

// One rename, still locked, and the folder is synced so that the new name survives a crash. A
// sticky folder lets no one rename over another user's file; one that may be written is then
// saved in place.
bool PosixSave::moveOverTarget() {
  if (::rename(newPath_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    if (!targetExists_ || (error != EPERM && error != EACCES)) failWriting(error);
    ::unlink(newPath_.c_str());
    newPath_.clear();
    closeNewFile();
    return false;
  }
  newPath_.clear();  // the target's name now
  closeNewFile();    // synced already: nothing of the record waits on the close
  const int folder = ::open(target_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

}  // namespace

std::unique_ptr<SystemSave> systemSaveOf(const char* name) {
  return std::make_unique<PosixSave>(name);
}

}  // namespace talvex
