// The save on POSIX: a new file made exclusively beside the target and locked while it is
// written, then renamed over the target; where no new file can take its place, the record is
// written into the target itself.
#include "platform/files/record_save.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>

#include "platform/files/posix/record_in_place.h"
#include "platform/files/save_names.h"
#include "platform/files/save_step.h"

namespace talvex {
namespace {

namespace fs = std::filesystem;

// Links followed before the chain is taken as a loop, as the system itself does.
constexpr int MOST_LINKS_FOLLOWED = 40;
// Fresh names tried for the new file before the save gives up.
constexpr int MOST_NAMES_TRIED = 100;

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

[[noreturn]] void failWriting(int error) {
  if (error == ENOSPC || error == EDQUOT) fail(SaveFailure::DiskFull);
  if (error == EROFS) fail(SaveFailure::DiskWriteProtected);
  fail(SaveFailure::WriteError);
}

// Whether the descriptor is still the file under path: a cleaner of leftovers (another program
// starting) may have removed the name between its making and its locking.
bool stillNamed(int descriptor, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(descriptor, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

}  // namespace

class RecordFileSave::Steps {
 public:
  Steps(const char* name, RecordWriteCall writeCall, std::size_t mostKept)
      : name_(name), writeCall_(writeCall), mostKept_(mostKept) {}
  Steps(const Steps&) = delete;
  Steps& operator=(const Steps&) = delete;
  ~Steps() {
    if (descriptor_ >= 0) ::close(descriptor_);
    if (!newPath_.empty() && !replaced_) ::unlink(newPath_.c_str());
  }

  void open() {
    target_ = saveTarget(name_.c_str());
    checkTarget();
    createNewFile();
    takeOverOwnerAndMode();
  }
  void write(const std::string& record);
  void replace();
  bool replaced() const { return replaced_; }

 private:
  void checkTarget();
  void createNewFile();
  void takeOverOwnerAndMode();
  void writeNewFile(const std::string& record);
  // The fallback: the record written into the file itself. When that cannot even be tried, the
  // save fails for the reason the new file could not be used.
  void writeInPlace(SaveFailure otherwise);

  std::string name_;
  RecordWriteCall writeCall_;
  std::size_t mostKept_;
  fs::path target_;
  std::string newPath_;
  std::string record_;
  bool inPlace_ = false;
  int descriptor_ = -1;
  struct stat earlier_ {};
  bool targetExists_ = false;
  bool recordWritten_ = false;
  bool replaced_ = false;
};

// Only a regular file that the process may write is replaced: a write-protected one, a folder,
// a FIFO or a device stays as it is. The look does not wait on a FIFO and follows no link.
void RecordFileSave::Steps::checkTarget() {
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

// A name that nothing held before: the open fails rather than follow or reuse what is there, and
// another name is tried. The new file stays locked until it has taken the target's place, which
// tells a program cleaning up leftovers that this one is no leftover.
void RecordFileSave::Steps::createNewFile() {
  std::random_device entropy;
  std::mt19937_64 names(static_cast<uint64_t>(entropy()) << 32 ^ entropy() ^
                        static_cast<uint64_t>(::getpid()));
  const fs::path folder = target_.parent_path();
  const std::string name = target_.filename().string();
  for (int attempt = 0; attempt < MOST_NAMES_TRIED; ++attempt) {
    const std::string candidate = (folder / newFileNameFor(name, names())).string();
    const int descriptor = ::open(
        candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    if (descriptor >= 0) {
      if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0 && stillNamed(descriptor, candidate)) {
        descriptor_ = descriptor;
        newPath_ = candidate;
        return;
      }
      ::close(descriptor);  // taken for a leftover by a program starting: another name
      continue;
    }
    const int error = errno;
    if (error == EEXIST) continue;
    if (error == EACCES || error == EPERM) {
      // A file that may be written, in a folder that may not: it is saved in place.
      if (targetExists_) {
        inPlace_ = true;
        return;
      }
      fail(SaveFailure::FolderWriteProtected);
    }
    failWriting(error);
  }
  fail(SaveFailure::WriteError);
}

// The replacement keeps what the user set on the earlier file: its owner and group where the
// process may give them (others may not, and that is no failure), then its mode.
void RecordFileSave::Steps::takeOverOwnerAndMode() {
  if (!targetExists_ || descriptor_ < 0) return;
  if (::fchown(descriptor_, earlier_.st_uid, earlier_.st_gid) != 0) {
    [[maybe_unused]] const int groupOnly =
        ::fchown(descriptor_, static_cast<uid_t>(-1), earlier_.st_gid);
  }
  if (::fchmod(descriptor_, earlier_.st_mode & 07777) != 0) failWriting(errno);
}

void RecordFileSave::Steps::write(const std::string& record) {
  record_ = record;
  if (inPlace_) {
    writeInPlace(SaveFailure::FolderWriteProtected);
  } else {
    writeNewFile(record);
  }
}

void RecordFileSave::Steps::writeInPlace(SaveFailure otherwise) {
  const InPlaceOutcome outcome =
      writeRecordInPlace(target_.string(), earlier_, record_, writeCall_, mostKept_);
  switch (outcome.result) {
    case InPlaceResult::Written:
      replaced_ = true;
      return;
    case InPlaceResult::Failed:
      failWriting(outcome.error);
    case InPlaceResult::NotPossible:
      break;
  }
  fail(otherwise);
}

void RecordFileSave::Steps::writeNewFile(const std::string& record) {
  if (descriptor_ < 0) fail(SaveFailure::WriteError);
  std::size_t done = 0;
  while (done < record.size()) {
    const WriteResult wrote = writeCall_(descriptor_, record.data() + done, record.size() - done);
    if (wrote.written == 0) failWriting(wrote.systemError != 0 ? wrote.systemError : ENOSPC);
    done += wrote.written;
  }
  if (::fsync(descriptor_) != 0) failWriting(errno);
  recordWritten_ = true;
}

// The complete record takes the target's place in one rename, still locked, and the folder is
// synced so that the new name survives a crash. A sticky folder lets no one rename over another
// user's file; one that may be written is then saved in place.
void RecordFileSave::Steps::replace() {
  if (descriptor_ < 0) return;
  if (!recordWritten_) fail(SaveFailure::WriteError);
  if (::rename(newPath_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    if (!targetExists_ || (error != EPERM && error != EACCES)) failWriting(error);
    ::unlink(newPath_.c_str());
    newPath_.clear();
    ::close(descriptor_);
    descriptor_ = -1;
    writeInPlace(SaveFailure::WriteError);
    return;
  }
  replaced_ = true;
  ::close(descriptor_);  // synced already: nothing of the record waits on the close
  descriptor_ = -1;
  const int folder = ::open(target_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
}

RecordFileSave::RecordFileSave(const char* name, RecordWriteCall writeCall, std::size_t mostKept)
    : steps_(std::make_unique<Steps>(name, writeCall, mostKept)) {}

RecordFileSave::~RecordFileSave() = default;

std::optional<SaveFailure> RecordFileSave::open() {
  return runSaveStep([&] { steps_->open(); });
}

std::optional<SaveFailure> RecordFileSave::write(const std::string& record) {
  return runSaveStep([&] { steps_->write(record); });
}

std::optional<SaveFailure> RecordFileSave::replace() {
  return runSaveStep([&] { steps_->replace(); });
}

bool RecordFileSave::replaced() const {
  return steps_->replaced();
}

}  // namespace talvex
