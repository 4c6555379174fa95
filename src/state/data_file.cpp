#include "state/data_file.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "numbers/number_text.h"
#include "state/input_file.h"

namespace talvex {
namespace {

// The first piece of the file that is read; each further piece doubles what is held.
constexpr std::size_t FIRST_READ_BYTES = 4096;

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

bool separatesItems(char c) {
  return c == ',' || c == ' ' || c == '\r' || c == '\n';
}

// Whether the text read so far decides all three figures: the third item has ended at a
// separator, so no byte further on could change what the record reads as.
bool holdsWholeRecord(std::string_view text) {
  std::size_t position = 0;
  for (int item = 0; item < 3; ++item) {
    const std::optional<ParsedNumber> number = readDataFileNumber(text, position);
    if (!number) return false;
    position = number->end;
  }
  return position > 0 && separatesItems(text[position - 1]);
}

// The start of the file, in pieces of growing size, until it holds the whole record, the file
// ends or DATA_FILE_READ_LIMIT bytes are read.
std::string readRecordText(InputFile& file) {
  std::string text;
  std::size_t wanted = FIRST_READ_BYTES;
  for (;;) {
    const std::size_t held = text.size();
    text.resize(wanted);
    const std::size_t got = file.read(text.data() + held, wanted - held);
    text.resize(held + got);
    if (got == 0 || text.size() >= DATA_FILE_READ_LIMIT) break;
    if (text.size() == wanted) {
      if (holdsWholeRecord(text)) break;
      wanted = std::min(2 * wanted, DATA_FILE_READ_LIMIT);
    }
  }
  return text;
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
  std::error_code error;
  const auto status = std::filesystem::status(DATA_FILE_NAME, error);
  if (status.type() == std::filesystem::file_type::not_found) raiseError(ErrorCode::FileNotFound);

  std::optional<std::string> text;
  guardStep(program.display.recovery, [&] {  // open and read
    InputFile file(DATA_FILE_NAME);
    text = readRecordText(file);
  });
  guardStep(program.display.recovery, [&] {  // read the three figures
    if (!text) raiseError(ErrorCode::BadFileMode);
    readFigureRecord(*text, program.figures);
  });
}

}  // namespace talvex
