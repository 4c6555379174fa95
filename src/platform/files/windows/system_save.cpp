// The save on Windows: a new file made beside the target, flushed to disk, then renamed over the
// target through its own open handle (replacing it), and flushed again so that the rename is on
// disk; where no new file can take its place, the record is written over the target itself. A
// read-only attribute is the user's word that the file is write-protected: it is never replaced.
#include "platform/files/system_save.h"

#include <windows.h>

#include <cstddef>
#include <cstring>
#include <vector>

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

// Renames the open file (opened with DELETE access) to target, replacing what stands there: 0, or
// the error of the failure.
DWORD renameOver(HANDLE file, const std::wstring& target) {
  const std::size_t nameBytes = target.size() * sizeof(wchar_t);
  const std::size_t nameAt = offsetof(FILE_RENAME_INFO, FileName);
  std::vector<unsigned char> buffer(nameAt + nameBytes + sizeof(wchar_t));
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->ReplaceIfExists = TRUE;
  info->RootDirectory = nullptr;
  info->FileNameLength = static_cast<DWORD>(nameBytes);
  std::memcpy(buffer.data() + nameAt, target.c_str(), nameBytes + sizeof(wchar_t));
  if (!SetFileInformationByHandle(file, FileRenameInfo, info, static_cast<DWORD>(buffer.size()))) {
    return GetLastError();
  }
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

class WindowsSave final : public SystemSave {
 public:
  explicit WindowsSave(const char* name) : name_(name) {}
  ~WindowsSave() override {
    newFile_.close();
    if (!newPath_.empty()) DeleteFileW(newPath_.c_str());
  }
  WindowsSave(const WindowsSave&) = delete;
  WindowsSave& operator=(const WindowsSave&) = delete;

  void lookAtTarget() override;
  bool targetExists() const override { return targetExists_; }
  uint64_t processNumber() const override { return GetCurrentProcessId(); }
  NewFileMade makeNewFile(uint64_t nameNumber) override;
  bool hasNewFile() const override { return newFile_.valid(); }
  SystemFile newFile() const override { return reinterpret_cast<SystemFile>(newFile_.get()); }
  SaveFailure writeFailureOf(int systemError) const override {
    return windowsWriteFailureOf(systemError != 0 ? static_cast<DWORD>(systemError)
                                                  : ERROR_DISK_FULL);
  }
  void syncNewFile() override {
    if (!FlushFileBuffers(newFile_.get())) failWriting(GetLastError());
  }
  bool moveOverTarget() override;
  void writeInPlace(const std::string& record, RecordWriteCall write, std::size_t mostKept,
                    SaveFailure otherwise) override;

 private:
  std::string name_;
  std::wstring target_;
  std::wstring newPath_;
  OwnedHandle newFile_;
  BY_HANDLE_FILE_INFORMATION earlier_{};
  bool targetExists_ = false;
};

void WindowsSave::lookAtTarget() {
  target_ = fullPathOf(wideNameOf(name_.c_str()));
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

// CREATE_NEW, open to no one else for writing or removing until it has taken the target's
// place: a program cleaning up leftovers cannot remove it meanwhile. DELETE access lets it be
// renamed through this handle, so it is never closed under its own name.
NewFileMade WindowsSave::makeNewFile(uint64_t nameNumber) {
  const std::wstring candidate =
      folderOf(target_) + wideNameOf(newFileNameFor(name_, nameNumber).c_str());
  const HANDLE created = CreateFileW(candidate.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ,
                                     nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (created != INVALID_HANDLE_VALUE) {
    newFile_.reset(created);
    newPath_ = candidate;
    return NewFileMade::Made;
  }
  const DWORD error = GetLastError();
  if (windowsNameTaken(error)) return NewFileMade::NameTaken;
  if (error == ERROR_ACCESS_DENIED) return NewFileMade::FolderRefused;
  failWriting(error);
}

// Opened to read and write, the file must still be the one looked at; its content is kept to be
// written back should the record's writing fail.
void WindowsSave::writeInPlace(const std::string& record, RecordWriteCall write,
                               std::size_t mostKept, SaveFailure otherwise) {
  const OwnedHandle file(CreateFileW(target_.c_str(), GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
  BY_HANDLE_FILE_INFORMATION now{};
  if (!file.valid() || GetFileType(file.get()) != FILE_TYPE_DISK ||
      !GetFileInformationByHandle(file.get(), &now) || !sameFile(now, earlier_)) {
    failSaveStep(otherwise);
  }
  const std::optional<std::string> kept = wholeContent(file.get(), mostKept);
  if (!kept) failSaveStep(otherwise);
  const DWORD error = rewrite(file.get(), record, write);
  if (error == 0) return;
  rewrite(file.get(), *kept, systemWrite);
  failWriting(error);
}

// One rename through the new file's handle, still open: closed first, it could be removed as a
// leftover by another start in the same folder before it took the target's place. Its content
// was flushed before (syncNewFile), so the target's name never stands for unwritten bytes; the
// flush after the rename puts the rename itself on disk, as a write-through move would. A target
// that may be written but not replaced (held open by a program that lets no one remove it, or a
// folder whose rights allow writing files but not removing them) is saved in place.
bool WindowsSave::moveOverTarget() {
  const DWORD error = renameOver(newFile_.get(), target_);
  if (error != 0) {
    if (!targetExists_ || error != ERROR_ACCESS_DENIED) failWriting(error);
    newFile_.close();
    DeleteFileW(newPath_.c_str());
    newPath_.clear();
    return false;
  }
  newPath_.clear();  // the target's name now
  if (!FlushFileBuffers(newFile_.get())) failWriting(GetLastError());
  if (!newFile_.close()) failWriting(GetLastError());
  const DWORD kept = earlier_.dwFileAttributes & KEPT_ATTRIBUTES;
  if (targetExists_ && kept != 0) SetFileAttributesW(target_.c_str(), kept);
  return true;
}

}  // namespace

std::unique_ptr<SystemSave> systemSaveOf(const char* name) {
  return std::make_unique<WindowsSave>(name);
}

}  // namespace talvex
