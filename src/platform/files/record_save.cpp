// The steps of a save as every system takes them; what each does with its own calls is behind
// SystemSave.
#include "platform/files/record_save.h"

#include <random>

#include "platform/files/save_step.h"
#include "platform/files/system_save.h"

namespace talvex {
namespace {

// Fresh names tried for the new file before the save gives up.
constexpr int MOST_NAMES_TRIED = 100;

}  // namespace

class RecordFileSave::Steps {
 public:
  Steps(const char* name, RecordWriteCall writeCall, std::size_t mostKept)
      : system_(systemSaveOf(name)), writeCall_(writeCall), mostKept_(mostKept) {}

  void open() {
    system_->lookAtTarget();
    createNewFile();
  }
  void write(const std::string& record);
  void replace();
  bool replaced() const { return replaced_; }

 private:
  void createNewFile();
  void writeNewFile(const std::string& record);
  // The fallback: the record written into the file itself. When that cannot even be tried, the
  // save fails for the reason the new file could not be used.
  void writeInPlace(SaveFailure otherwise);

  std::unique_ptr<SystemSave> system_;
  RecordWriteCall writeCall_;
  std::size_t mostKept_;
  std::string record_;
  bool inPlace_ = false;
  bool recordWritten_ = false;
  bool replaced_ = false;
};

// A name that nothing held before; where one is taken, another is tried.
void RecordFileSave::Steps::createNewFile() {
  std::random_device entropy;
  std::mt19937_64 names(static_cast<uint64_t>(entropy()) << 32 ^ entropy() ^
                        system_->processNumber());
  for (int attempt = 0; attempt < MOST_NAMES_TRIED; ++attempt) {
    switch (system_->makeNewFile(names())) {
      case NewFileMade::Made:
        return;
      case NewFileMade::NameTaken:
        continue;
      case NewFileMade::FolderRefused:
        // A file that may be written, in a folder that may not: it is saved in place.
        if (system_->targetExists()) {
          inPlace_ = true;
          return;
        }
        failSaveStep(SaveFailure::FolderWriteProtected);
    }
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

void RecordFileSave::Steps::writeInPlace(SaveFailure otherwise) {
  system_->writeInPlace(record_, writeCall_, mostKept_, otherwise);
  replaced_ = true;
}

void RecordFileSave::Steps::writeNewFile(const std::string& record) {
  if (!system_->hasNewFile()) failSaveStep(SaveFailure::WriteError);
  std::size_t done = 0;
  while (done < record.size()) {
    const WriteResult wrote =
        writeCall_(system_->newFile(), record.data() + done, record.size() - done);
    if (wrote.written == 0) failSaveStep(system_->writeFailureOf(wrote.systemError));
    done += wrote.written;
  }
  system_->syncNewFile();
  recordWritten_ = true;
}

// Only a complete record takes the target's place; where the system refuses the move over a
// file that may be written, it is saved in place.
void RecordFileSave::Steps::replace() {
  if (!system_->hasNewFile()) return;
  if (!recordWritten_) failSaveStep(SaveFailure::WriteError);
  if (!system_->moveOverTarget()) {
    writeInPlace(SaveFailure::WriteError);
    return;
  }
  replaced_ = true;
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
