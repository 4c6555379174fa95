// Saving the figures through the platform's save rules, each of its steps guarded as a step of
// the program's own.
#include <optional>

#include "state/data_file.h"

namespace talvex {
namespace {

ErrorCode errorCodeOf(SaveFailure failure) {
  switch (failure) {
    case SaveFailure::NotARegularFile:
      return ErrorCode::PathFileAccessError;
    case SaveFailure::FileWriteProtected:
    case SaveFailure::FolderWriteProtected:
    case SaveFailure::DiskWriteProtected:
      return ErrorCode::PermissionDenied;
    case SaveFailure::DiskFull:
      return ErrorCode::DiskFull;
    case SaveFailure::WriteError:
      break;
  }
  return ErrorCode::DeviceIoError;
}

}  // namespace

std::optional<SaveFailure> saveFigures(Program& program) {
  std::optional<RecordFileSave> save;
  std::optional<SaveFailure> failure;
  // The first reason the save failed is the one it reports; each abandons its step.
  const auto settle = [&](std::optional<SaveFailure> why) {
    if (!why) return;
    if (!failure) failure = why;
    raiseError(errorCodeOf(*why));
  };
  guardSteps(
      program.display.recovery,
      [&] {
        save.emplace(DATA_FILE_NAME, program.recordWrite, DATA_FILE_READ_LIMIT);
        settle(save->open());
      },
      [&] {
        if (!save) raiseError(ErrorCode::BadFileMode);
        settle(save->write(formatFigureRecord(program.figures)));
      },
      [&] {
        if (save) settle(save->replace());
      });
  if (save && save->replaced()) return std::nullopt;
  return failure.value_or(SaveFailure::WriteError);
}

void removeLeftoverSaveFiles() {
  removeLeftoverSaves(DATA_FILE_NAME);
}

}  // namespace talvex
