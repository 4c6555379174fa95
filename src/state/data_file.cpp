#include "state/data_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "numbers/number_text.h"

namespace talvex {
namespace {

// Free format without its leading blank; a minus sign stays.
template <class Number>
std::string figureText(Number value) {
  std::string text = formatNumber(value);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

// The next item of the record; error 62 when the text ends first.
double readItem(std::string_view text, std::size_t& position) {
  const std::optional<ParsedNumber> item = readDataFileNumber(text, position);
  if (!item) raiseError(ErrorCode::InputPastEndOfFile);
  position = item->end;
  return item->value;
}

std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

// One save in progress: the new record goes to a file beside the data file first.
struct PendingSave {
  std::filesystem::path finalPath;
  std::filesystem::path newPath;
  std::unique_ptr<FILE, int (*)(FILE*)> file{nullptr, std::fclose};
  bool recordComplete = false;
};

[[noreturn]] void raiseOpenError() {
  raiseError(errno == EACCES || errno == EPERM || errno == EROFS ? ErrorCode::PermissionDenied
                                                                 : ErrorCode::PathFileAccessError);
}

// The save replaces what the data file names (the file a link points to, not the link), and only
// where the data file itself could be opened for writing: a write-protected one stays as it is.
void openForWriting(PendingSave& save) {
  std::error_code error;
  save.finalPath = std::filesystem::weakly_canonical(DATA_FILE_NAME, error);
  if (error) save.finalPath = DATA_FILE_NAME;
  save.newPath = save.finalPath;
  save.newPath += ".new";
  if (std::filesystem::exists(save.finalPath, error)) {
    std::unique_ptr<FILE, int (*)(FILE*)> existing(std::fopen(save.finalPath.c_str(), "r+b"),
                                                   std::fclose);
    if (!existing) raiseOpenError();
  }
  save.file.reset(std::fopen(save.newPath.c_str(), "wb"));
  if (!save.file) raiseOpenError();
}

void writeRecord(PendingSave& save, const DebtFigures& figures) {
  if (!save.file) raiseError(ErrorCode::BadFileMode);
  const std::string record = formatFigureRecord(figures);
  const bool written =
      std::fwrite(record.data(), 1, record.size(), save.file.get()) == record.size();
  if (!written || std::fflush(save.file.get()) != 0 || ::fsync(::fileno(save.file.get())) != 0) {
    raiseError(errno == ENOSPC ? ErrorCode::DiskFull : ErrorCode::DeviceIoError);
  }
  save.recordComplete = true;
}

void closeAndReplace(PendingSave& save) {
  if (!save.file) return;
  const bool closed = std::fclose(save.file.release()) == 0;
  std::error_code ignored;
  if (!closed || !save.recordComplete) {
    std::filesystem::remove(save.newPath, ignored);
    raiseError(ErrorCode::DeviceIoError);
  }
  std::filesystem::rename(save.newPath, save.finalPath, ignored);
  if (ignored) {
    std::filesystem::remove(save.newPath, ignored);
    raiseError(ErrorCode::PathFileAccessError);
  }
}

}  // namespace

std::string formatFigureRecord(const DebtFigures& figures) {
  return figureText(figures.deficit) + "," + figureText(figures.baseDebt()) + "," +
         figureText(figures.taxpayers) + "\r\n";
}

void readFigureRecord(std::string_view text, DebtFigures& figures) {
  std::size_t position = 0;
  figures.deficit = readItem(text, position);
  figures.baseDebt() = readItem(text, position);
  figures.taxpayers = toSingle(readItem(text, position));
}

void readDataFile(Program& program) {
  const std::filesystem::path path = DATA_FILE_NAME;
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) raiseError(ErrorCode::FileNotFound);

  std::optional<std::string> text;
  guardStep(program.display.recovery, [&] {  // open
    if (status.type() != std::filesystem::file_type::regular) {
      raiseError(ErrorCode::PathFileAccessError);
    }
    text = readWholeFile(path);
    if (!text) raiseError(ErrorCode::PermissionDenied);
  });
  guardStep(program.display.recovery, [&] {  // read the three figures
    if (!text) raiseError(ErrorCode::BadFileMode);
    readFigureRecord(*text, program.figures);
  });
}

void saveFigures(Program& program) {
  PendingSave save;
  const ErrorRecovery& recovery = program.display.recovery;
  guardStep(recovery, [&] { openForWriting(save); });
  guardStep(recovery, [&] { writeRecord(save, program.figures); });
  guardStep(recovery, [&] { closeAndReplace(save); });
}

}  // namespace talvex
