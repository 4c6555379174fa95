// A save killed while it wrote leaves its new file behind. A save still running holds a lock on
// its new file from its making until it has taken the target's place (system_save.cpp), so a
// file of that name that this process can lock at once belongs to no running save. The lock is
// an open file description's, which the system drops when its process dies, however it dies.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/files/record_save.h"
#include "platform/files/save_names.h"

namespace talvex {
namespace {

namespace fs = std::filesystem;

void removeIfLeftover(const std::string& path) {
  const int descriptor =
      ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return;
  struct stat opened {};
  struct stat named {};
  if (::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) &&
      opened.st_uid == ::geteuid() && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
      ::lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
      named.st_ino == opened.st_ino) {
    ::unlink(path.c_str());
  }
  ::close(descriptor);
}

}  // namespace

void removeLeftoverSaves(const char* name) {
  std::error_code error;
  fs::directory_iterator entries(".", error);
  for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
    const std::string entry = entries->path().filename().string();
    if (isNewFileNameFor(entry, name)) removeIfLeftover(entry);
  }
}

}  // namespace talvex
