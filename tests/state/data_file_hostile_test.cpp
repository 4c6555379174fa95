// Reading the data file when something odd or hostile stands under its name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/virtual/virtual_platform.h"
#include "state/data_file.h"
#include "support/allocation_watch.h"
#include "support/hostile_files.h"
#include "support/program_run.h"

namespace talvex {
namespace {

using testing::HUGE_FILE_BYTES;
using testing::ScratchDirectory;

constexpr double NOT_READ = -1;

struct Figures {
  double deficit = NOT_READ, baseDebt = NOT_READ;
  float taxpayers = NOT_READ;
  bool operator==(const Figures&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Figures& f) {
  return out << f.deficit << "," << f.baseDebt << "," << f.taxpayers;
}

Figures figuresOf(const DebtFigures& figures) {
  return {figures.deficit, figures.baseDebt(), figures.taxpayers};
}

// What the record reader makes of text over figures not read yet.
Figures recordOf(const std::string& text) {
  DebtFigures figures;
  figures.deficit = NOT_READ;
  figures.baseDebt() = NOT_READ;
  figures.taxpayers = NOT_READ;
  try {
    readFigureRecord(text, figures);
  } catch (const RunError&) {
    // a short record: what was read before the end stays
  }
  return figuresOf(figures);
}

// A program with the recovery in force, to read the data file of the scratch folder with.
struct DataFileReader {
  VirtualPlatform platform;
  Program program{platform};

  // The data file read over figures not read yet.
  Figures read() {
    program.display.recovery.installed = true;
    program.figures.deficit = NOT_READ;
    program.figures.baseDebt() = NOT_READ;
    program.figures.taxpayers = NOT_READ;
    readDataFile(program);
    return figuresOf(program.figures);
  }
};

Figures loadedFigures() {
  return DataFileReader().read();
}

TEST(HostileDataFile, WhatIsNotARegularFileReadsAsNothingAndNeverHangs) {
  for (const testing::HostileFile& hostile : testing::hostileNonFiles()) {
    ScratchDirectory directory;
    hostile.make(DATA_FILE_NAME);
    const Figures expected = hostile.bytes ? recordOf(*hostile.bytes) : Figures{};
    EXPECT_EQ(loadedFigures(), expected) << hostile.what;
  }
}

// A regular file reads as its first DATA_FILE_READ_LIMIT bytes, however large it is.
struct LargeFile {
  const char* what;
  std::string start;  // the bytes written
  int64_t size;       // the size the file is then given (NULs after start)
};

TEST(HostileDataFile, AHugeOrLongFileReadsAsItsFirstMebibyte) {
  const std::size_t limit = DATA_FILE_READ_LIMIT;
  const std::vector<LargeFile> cases = {
      {"a record at the start of a huge sparse file", "1,2,3\r\n", HUGE_FILE_BYTES},
      {"a huge sparse file of NULs only", "", HUGE_FILE_BYTES},
      {"a number text longer than a first read", std::string(300000, '0') + "7,8,9", 0},
      {"a number text that runs past the limit", "5," + std::string(limit, '4') + ",6", 0},
      {"a 20 MB line of commas", std::string(20'000'000, ','), 0},
      {"the record beyond the limit", std::string(limit, ' ') + "1,2,3\r\n", 0},
      {"the last figure ends at the limit", std::string(limit - 5, ' ') + "1,2,3", 0},
  };
  for (const LargeFile& c : cases) {
    ScratchDirectory directory;
    const int64_t size = std::max<int64_t>(c.size, static_cast<int64_t>(c.start.size()));
    testing::makeSparseFile(DATA_FILE_NAME, c.start, size);
    std::string firstBytes = c.start.substr(0, limit);
    firstBytes.resize(std::min<std::size_t>(limit, static_cast<std::size_t>(size)), '\0');
    EXPECT_EQ(loadedFigures(), recordOf(firstBytes)) << c.what;
  }
}

// However large the file, reading it holds little memory: a normal run holds a few MB in all.
TEST(HostileDataFile, ReadingAHugeFileHoldsLittleMemory) {
  constexpr int64_t MOST_HELD = 4 << 20;
  const std::vector<LargeFile> cases = {
      {"a huge sparse file of NULs", "", HUGE_FILE_BYTES},
      {"a record before a huge sparse tail", "1,2,3\r\n", HUGE_FILE_BYTES},
      {"a 20 MB line of blanks", std::string(20'000'000, ' '), 0},
  };
  for (const LargeFile& c : cases) {
    ScratchDirectory directory;
    testing::makeSparseFile(DATA_FILE_NAME, c.start,
                            std::max<int64_t>(c.size, static_cast<int64_t>(c.start.size())));
    DataFileReader reader;
    testing::AllocationCount count;
    reader.read();
    EXPECT_LT(count.peakBytes(), MOST_HELD) << c.what;
  }
}

TEST(HostileDataFile, RunningOutOfMemoryWhileReadingAbandonsTheReadOnly) {
  ScratchDirectory directory;
  directory.writeFile(DATA_FILE_NAME, "1,2,3\r\n");
  // The first piece of the file is the first allocation that large.
  DataFileReader reader;
  const testing::FailingAllocation failing(4096);
  EXPECT_EQ(reader.read(), Figures{});
  EXPECT_TRUE(failing.failed());
}

}  // namespace
}  // namespace talvex
