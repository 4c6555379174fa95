// The save on Windows: a new file made beside the target, flushed to disk, then moved over the
// target with MoveFileExW (replacing it, and returning only once the move is on disk); where no
// new file can take its place, the record is written over the target itself. A read-only
// attribute is the user's word that the file is write-protected: it is never replaced.
#include "platform/files/record_save.h"

#include <windows.h>

#include <random>

#include "platform/files/save_names.h"
#include "platform/files/save_step.h"
#include "platform/files/windows/wide_names.h"
#include "platform/files/windows_save_rules.h"

namespace talvex {

static_assert(windows_numbers::FILE_NOT_FOUND == ERROR_FILE_NOT_FOUND);
static_assert(windows_numbers::PATH_NOT_FOUND == ERROR_PATH_NOT_FOUND);
static_assert(windows_numbers::ACCESS_DENIED == ERROR_ACCESS_DENIED);
static_assert(windows_numbers::WRITE_PROTECT == ERROR_WRITE_PROTECT);
static_assert(windows_numbers::SHARING_VIOLATION == ERROR_SHARING_VIOLATION);
static_assert(windows_numbers::HANDLE_DISK_FULL == ERROR_HANDLE_DISK_FULL);
static_assert(windows_numbers::FILE_EXISTS == ERROR_FILE_EXISTS);
static_assert(windows_numbers::DISK_FULL == ERROR_DISK_FULL);
static_assert(windows_numbers::ALREADY_EXISTS == ERROR_ALREADY_EXISTS);
static_assert(windows_numbers::ATTRIBUTE_READONLY == FILE_ATTRIBUTE_READONLY);
static_assert(windows_numbers::ATTRIBUTE_DIRECTORY == FILE_ATTRIBUTE_DIRECTORY);
static_assert(windows_numbers::ATTRIBUTE_DEVICE == FILE_ATTRIBUTE_DEVICE);
static_assert(windows_numbers::INVALID_ATTRIBUTES == INVALID_FILE_ATTRIBUTES);

namespace {

// Fresh names tried for the new file before the save gives up.
constexpr int MOST_NAMES_TRIED = 100;
// The attributes of the earlier file that the replacement takes over.
constexpr DWORD KEPT_ATTRIBUTES =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

[[noreturn]] void failWriting(DWORD error) {
  failSaveStep(windowsWriteFailureOf(error));
}

// Closes the handle however the step ends.
class OwnedHandle {
 public:
  OwnedHandle() = default;
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  ~OwnedHandle() { close(); }
  void reset(HANDLE handle) {
    close();
    handle_ = handle;
  }
  bool close() {
    if (handle_ == INVALID_HANDLE_VALUE) return true;
    const bool closed = CloseHandle(handle_) != 0;
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }
  bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

bool sameFile(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

// Writes bytes over the file from its start through write, then cuts it to their length and
// flushes it: 0, or the error of the failure. The file is never shorter than what is written.
DWORD rewrite(HANDLE file, const std::string& bytes, RecordWriteCall write) {
  LARGE_INTEGER start{};
  if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN)) return GetLastError();
  std::size_t done = 0;
  while (done < bytes.size()) {
    const WriteResult wrote =
        write(reinterpret_cast<SystemFile>(file), bytes.data() + done, bytes.size() - done);
    if (wrote.written == 0) {
      return wrote.systemError != 0 ? static_cast<DWORD>(wrote.systemError) : ERROR_DISK_FULL;
    }
    done += wrote.written;
  }
  if (!SetEndOfFile(file)) return GetLastError();
  if (!FlushFileBuffers(file)) return GetLastError();
  return 0;
}

// The whole content of the open file, or nothing when it is longer than mostKept or unreadable.
std::optional<std::string> wholeContent(HANDLE file, std::size_t mostKept) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size) || size.QuadPart < 0 ||
      static_cast<uint64_t>(size.QuadPart) > mostKept) {
    return std::nullopt;
  }
  const auto expected = static_cast<std::size_t>(size.QuadPart);
  std::string content(expected + 1, '\0');  // one byte more, so that a file that grew is seen
  std::size_t done = 0;
  while (done < content.size()) {
    const std::optional<std::size_t> got =
        readSome(reinterpret_cast<SystemFile>(file), content.data() + done, content.size() - done);
    if (!got) return std::nullopt;
    if (*got == 0) break;
    done += *got;
  }
  if (done != expected) return std::nullopt;
  content.resize(done);
  return content;
}

}  // namespace

class RecordFileSave::Steps {
 public:
  Steps(const char* name, RecordWriteCall writeCall, std::size_t mostKept)
      : name_(name), writeCall_(writeCall), mostKept_(mostKept) {}
  Steps(const Steps&) = delete;
  Steps& operator=(const Steps&) = delete;
  ~Steps() {
    newFile_.close();
    if (!newPath_.empty() && !replaced_) DeleteFileW(newPath_.c_str());
  }

  void open() {
    target_ = fullPathOf(wideNameOf(name_.c_str()));
    checkTarget();
    createNewFile();
  }
  void write(const std::string& record);
  void replace();
  bool replaced() const { return replaced_; }

 private:
  void checkTarget();
  void createNewFile();
  void writeNewFile(const std::string& record);
  void writeInPlace(SaveFailure otherwise);

  std::string name_;
  RecordWriteCall writeCall_;
  std::size_t mostKept_;
  std::wstring target_;
  std::wstring newPath_;
  std::string record_;
  OwnedHandle newFile_;
  BY_HANDLE_FILE_INFORMATION earlier_{};
  bool targetExists_ = false;
  bool inPlace_ = false;
  bool recordWritten_ = false;
  bool replaced_ = false;
};

void RecordFileSave::Steps::checkTarget() {
  const DWORD attributes = GetFileAttributesW(target_.c_str());
  const DWORD lookError = attributes == INVALID_FILE_ATTRIBUTES ? GetLastError() : 0;
  switch (windowsTargetOf(attributes, lookError)) {
    case WindowsTarget::Missing:
      return;  // a new file
    case WindowsTarget::Unknown:
      failSaveStep(windowsOpenFailureOf(lookError));
    case WindowsTarget::NotARegularFile:
      failSaveStep(SaveFailure::NotARegularFile);
    case WindowsTarget::ReadOnly:
      failSaveStep(SaveFailure::FileWriteProtected);
    case WindowsTarget::Writable:
      break;
  }
  const OwnedHandle existing(CreateFileW(target_.c_str(), GENERIC_WRITE,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!existing.valid()) failSaveStep(windowsOpenFailureOf(GetLastError()));
  if (GetFileType(existing.get()) != FILE_TYPE_DISK) failSaveStep(SaveFailure::NotARegularFile);
  if (!GetFileInformationByHandle(existing.get(), &earlier_)) failWriting(GetLastError());
  targetExists_ = true;
}

// A name that nothing held before (CREATE_NEW), open to no one else for writing or removing until
// it has taken the target's place: a program cleaning up leftovers cannot remove it meanwhile.
void RecordFileSave::Steps::createNewFile() {
  std::random_device entropy;
  std::mt19937_64 names(static_cast<uint64_t>(entropy()) << 32 ^ entropy() ^
                        static_cast<uint64_t>(GetCurrentProcessId()));
  const std::wstring folder = folderOf(target_);
  for (int attempt = 0; attempt < MOST_NAMES_TRIED; ++attempt) {
    const std::wstring candidate = folder + wideNameOf(newFileNameFor(name_, names()).c_str());
    const HANDLE created = CreateFileW(candidate.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                       CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created != INVALID_HANDLE_VALUE) {
      newFile_.reset(created);
      newPath_ = candidate;
      return;
    }
    const DWORD error = GetLastError();
    if (windowsNameTaken(error)) continue;
    if (error == ERROR_ACCESS_DENIED) {
      // A file that may be written, in a folder that may not: it is saved in place.
      if (targetExists_) {
        inPlace_ = true;
        return;
      }
      failSaveStep(SaveFailure::FolderWriteProtected);
    }
    failWriting(error);
  }
  failSaveStep(SaveFailure::WriteError);
}

void RecordFileSave::Steps::write(const std::string& record) {
  record_ = record;
  if (inPlace_) {
    writeInPlace(SaveFailure::FolderWriteProtected);
  } else {
    writeNewFile(record);
  }
}

void RecordFileSave::Steps::writeNewFile(const std::string& record) {
  if (!newFile_.valid()) failSaveStep(SaveFailure::WriteError);
  std::size_t done = 0;
  while (done < record.size()) {
    const WriteResult wrote = writeCall_(reinterpret_cast<SystemFile>(newFile_.get()),
                                         record.data() + done, record.size() - done);
    if (wrote.written == 0) {
      failWriting(wrote.systemError != 0 ? static_cast<DWORD>(wrote.systemError) : ERROR_DISK_FULL);
    }
    done += wrote.written;
  }
  if (!FlushFileBuffers(newFile_.get())) failWriting(GetLastError());
  recordWritten_ = true;
}

// Opened to read and write, the file must still be the one looked at; its content is kept to be
// written back should the record's writing fail.
void RecordFileSave::Steps::writeInPlace(SaveFailure otherwise) {
  const OwnedHandle file(CreateFileW(target_.c_str(), GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
  BY_HANDLE_FILE_INFORMATION now{};
  if (!file.valid() || GetFileType(file.get()) != FILE_TYPE_DISK ||
      !GetFileInformationByHandle(file.get(), &now) || !sameFile(now, earlier_)) {
    failSaveStep(otherwise);
  }
  const std::optional<std::string> kept = wholeContent(file.get(), mostKept_);
  if (!kept) failSaveStep(otherwise);
  const DWORD error = rewrite(file.get(), record_, writeCall_);
  if (error == 0) {
    replaced_ = true;
    return;
  }
  rewrite(file.get(), *kept, systemWrite);
  failWriting(error);
}

// The complete record takes the target's place in one move that returns once it is on disk. A
// target that may be written but not replaced (held open by a program that lets no one remove
// it, or a folder whose rights allow writing files but not removing them) is saved in place.
void RecordFileSave::Steps::replace() {
  if (!newFile_.valid()) return;
  if (!recordWritten_) failSaveStep(SaveFailure::WriteError);
  if (!newFile_.close()) failWriting(GetLastError());
  if (!MoveFileExW(newPath_.c_str(), target_.c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    if (!targetExists_ || error != ERROR_ACCESS_DENIED) failWriting(error);
    DeleteFileW(newPath_.c_str());
    newPath_.clear();
    writeInPlace(SaveFailure::WriteError);
    return;
  }
  replaced_ = true;
  const DWORD kept = earlier_.dwFileAttributes & KEPT_ATTRIBUTES;
  if (targetExists_ && kept != 0) SetFileAttributesW(target_.c_str(), kept);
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
