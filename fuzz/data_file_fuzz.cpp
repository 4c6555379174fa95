// The data file, through the program's own save and load. Properties: a record saved holds
// exactly the record text of the figures and leaves no other file behind; it reads back as
// saved (the same texts, each figure within half a unit of its last written digit, the
// taxpayers with their 7 digits), and a second save of what was read is the same file byte for
// byte. Any file, of any content, reads as its first three items read one by one, and a figure
// whose item is missing keeps its value.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "numbers/number_text.h"
#include "numbers/run_error.h"
#include "platform/virtual/virtual_platform.h"
#include "scratch_folder.h"
#include "state/data_file.h"
#include "state/program.h"

namespace {

using talvex::DebtFigures;
using talvex::Program;

Program& program() {
  static talvex::VirtualPlatform platform;
  static const auto made = [] {
    auto p = std::make_unique<Program>(platform);
    p->display.recovery.installed = true;  // as from the first load on
    return p;
  }();
  return *made;
}

bool sameValue(double a, double b) {
  return (a == b && std::signbit(a) == std::signbit(b)) || (std::isnan(a) && std::isnan(b));
}

// Half a unit of the last of `digits` significant digits of value, plus the spacing of the
// type's values there, which the reading's own rounding may add.
template <class Number>
bool withinLastDigit(Number original, Number read, int digits) {
  if (original == 0) return read == 0;
  const double magnitude = std::fabs(static_cast<double>(original));
  const double unit = std::pow(10.0, std::floor(std::log10(magnitude)) + 1 - digits);
  const double spacing =
      std::fabs(std::nextafter(read, std::numeric_limits<Number>::infinity()) - read);
  return std::fabs(static_cast<double>(read) - static_cast<double>(original)) <=
         unit * 0.5 * (1 + 1e-9) + spacing;
}

void setFigures(DebtFigures& figures, double deficit, double baseDebt, float taxpayers) {
  figures = DebtFigures{};
  figures.deficit = deficit;
  figures.baseDebt() = baseDebt;
  figures.taxpayers = taxpayers;
}

// Save, then load into figures that were emptied: what comes back and what a second save writes.
void checkRoundTrip(double deficit, double baseDebt, float taxpayers, std::string_view oldFile) {
  Program& p = program();
  talvex::fuzzing::clearScratchFolder();
  if (!oldFile.empty()) talvex::fuzzing::writeScratchFile(talvex::DATA_FILE_NAME, oldFile);

  setFigures(p.figures, deficit, baseDebt, taxpayers);
  const std::string record = talvex::formatFigureRecord(p.figures);
  talvex::saveFigures(p);
  FUZZ_CHECK(talvex::fuzzing::readScratchFile(talvex::DATA_FILE_NAME) == record);
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(talvex::fuzzing::enterScratchFolder())) {
    ++files;
  }
  FUZZ_CHECK(files == 1);

  setFigures(p.figures, 0, 0, 0);
  talvex::readDataFile(p);
  const DebtFigures& read = p.figures;
  const bool fitsDouble = std::isfinite(read.deficit) && std::isfinite(read.baseDebt());
  // Only a value within half a digit of the largest double can round up past it when written.
  if (!fitsDouble) {
    FUZZ_CHECK(std::fabs(deficit) > 1.7976931348623e308 ||
               std::fabs(baseDebt) > 1.7976931348623e308);
    return;
  }
  FUZZ_CHECK(talvex::formatNumber(read.deficit) == talvex::formatNumber(deficit));
  FUZZ_CHECK(talvex::formatNumber(read.baseDebt()) == talvex::formatNumber(baseDebt));
  FUZZ_CHECK(talvex::formatNumber(read.taxpayers) == talvex::formatNumber(taxpayers));
  FUZZ_CHECK(withinLastDigit(deficit, read.deficit, 16));
  FUZZ_CHECK(withinLastDigit(baseDebt, read.baseDebt(), 16));
  FUZZ_CHECK(withinLastDigit(taxpayers, read.taxpayers, 7));

  talvex::saveFigures(p);
  FUZZ_CHECK(talvex::fuzzing::readScratchFile(talvex::DATA_FILE_NAME) == record);
  const DebtFigures first = p.figures;
  talvex::readDataFile(p);
  FUZZ_CHECK(sameValue(p.figures.deficit, first.deficit));
  FUZZ_CHECK(sameValue(p.figures.baseDebt(), first.baseDebt()));
  FUZZ_CHECK(sameValue(p.figures.taxpayers, first.taxpayers));
}

// What the first three items of a text say, read one by one; nothing from the first one missing
// or unreadable on.
struct ExpectedFigures {
  std::optional<double> items[3];
};

ExpectedFigures itemsOf(std::string_view text) {
  ExpectedFigures expected;
  std::size_t position = 0;
  try {
    for (auto& item : expected.items) {
      const std::optional<talvex::ParsedNumber> number = talvex::readDataFileNumber(text, position);
      if (!number) break;
      item = number->value;
      position = number->end;
    }
  } catch (const talvex::RunError&) {
    // An item that cannot be read abandons the reading: the items before it take effect.
  }
  return expected;
}

void checkAnyFile(std::string_view text) {
  Program& p = program();
  talvex::fuzzing::clearScratchFolder();
  talvex::fuzzing::writeScratchFile(talvex::DATA_FILE_NAME, text);
  constexpr double UNSET_DOUBLE = -12345.678;
  constexpr float UNSET_SINGLE = -9876.5f;
  setFigures(p.figures, UNSET_DOUBLE, UNSET_DOUBLE, UNSET_SINGLE);
  talvex::readDataFile(p);

  const ExpectedFigures expected = itemsOf(text);
  FUZZ_CHECK(sameValue(p.figures.deficit, expected.items[0].value_or(UNSET_DOUBLE)));
  FUZZ_CHECK(sameValue(p.figures.baseDebt(), expected.items[1].value_or(UNSET_DOUBLE)));
  float taxpayers = UNSET_SINGLE;
  if (expected.items[2] && std::isfinite(static_cast<float>(*expected.items[2]))) {
    taxpayers = static_cast<float>(*expected.items[2]);
  }
  FUZZ_CHECK(sameValue(p.figures.taxpayers, taxpayers));
  // Reading never changes the file.
  FUZZ_CHECK(talvex::fuzzing::readScratchFile(talvex::DATA_FILE_NAME) == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  talvex::fuzzing::FuzzInput input(data, size);
  const double deficit = input.take<double>();
  const double baseDebt = input.take<double>();
  const float taxpayers = input.take<float>();
  const std::string_view text = input.rest();
  if (std::isfinite(deficit) && std::isfinite(baseDebt) && std::isfinite(taxpayers)) {
    checkRoundTrip(deficit, baseDebt, taxpayers, text);
  }
  checkAnyFile(text);
  return 0;
}
