// Reading a pager's file when something odd or hostile stands under its name.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/virtual/virtual_platform.h"
#include "screens/text_pager.h"
#include "support/allocation_watch.h"
#include "support/hostile_files.h"
#include "support/program_run.h"

using namespace std::string_literals;

namespace talvex {
namespace {

using testing::HUGE_FILE_BYTES;
using testing::ScratchDirectory;

// A program with the recovery in force, to read a pager's file in the scratch folder with.
struct PagerReader {
  VirtualPlatform platform;
  Program program{platform};

  // The lines the pager reads from its file.
  std::vector<std::string> read(const PagerSpec& settings) {
    program.display.recovery.installed = true;
    PagerRun run;
    readPagerFile(program, settings, run);
    EXPECT_EQ(run.lineCount, static_cast<float>(run.lines.size()));
    return run.lines;
  }
};

std::vector<std::string> pagerLines(const PagerSpec& settings) {
  return PagerReader().read(settings);
}

TEST(HostilePagerFile, WhatIsNotARegularFileShowsNoLinesAndNeverHangs) {
  for (const testing::HostileFile& hostile : testing::hostileNonFiles()) {
    ScratchDirectory directory;
    hostile.make(PORK_PAGER.fileName);
    const std::vector<std::string> expected =
        hostile.bytes ? splitPagerLines(*hostile.bytes, 200) : std::vector<std::string>{};
    EXPECT_EQ(pagerLines(PORK_PAGER), expected) << hostile.what;
  }
}

std::string numberedLines(int count) {
  std::string text;
  for (int k = 1; k <= count; ++k) text += "line " + std::to_string(k) + "\r\n";
  return text;
}

struct LargeText {
  const char* what;
  const PagerSpec* settings;
  std::string start;  // the bytes written first
  int64_t size;       // then the file is made this long (NULs after start) ...
  std::string after;  // ... and these bytes are added at its end
  std::vector<std::string> lines;
};

TEST(HostilePagerFile, AHugeOrLongFileShowsItsFirstLinesWithinTheBounds) {
  const std::string kept(PAGER_LINE_KEEP_BYTES, 'x');
  const auto limit = static_cast<int64_t>(PAGER_READ_LIMIT);
  std::vector<std::string> first200 = splitPagerLines(numberedLines(300), 200);
  const std::vector<LargeText> cases = {
      {"300 lines before a huge sparse tail", &PORK_PAGER, numberedLines(300), HUGE_FILE_BYTES, "",
       first200},
      {"300 lines before a huge sparse tail, 400 kept", &SAVINGS_AND_LOAN_PAGER, numberedLines(300),
       HUGE_FILE_BYTES, "", splitPagerLines(numberedLines(300) + "\0"s, 400)},
      {"a huge sparse file of NULs only", &PORK_PAGER, "", HUGE_FILE_BYTES, "", {""}},
      {"a 20 MB single line", &PORK_PAGER, std::string(20'000'000, 'x'), 0, "", {kept}},
      {"a 10 MB line and then another",
       &PORK_PAGER,
       std::string(10'000'000, 'x'),
       0,
       "\r\nanother\r\n",
       {kept, "another"}},
      {"a line beyond the read limit", &PORK_PAGER, "a\r\n", limit, "after\r\n", {"a", ""}},
  };
  for (const LargeText& c : cases) {
    ScratchDirectory directory;
    const int64_t size = std::max<int64_t>(c.size, static_cast<int64_t>(c.start.size()));
    testing::makeSparseFile(c.settings->fileName, c.start, size);
    std::ofstream(c.settings->fileName, std::ios::binary | std::ios::app) << c.after;
    EXPECT_EQ(pagerLines(*c.settings), c.lines) << c.what;
  }
}

// However large the file, the lines held stay within their bounds: a few MB at the most.
TEST(HostilePagerFile, ReadingAHugeFileHoldsLittleMemory) {
  constexpr int64_t MOST_HELD = 2 << 20;
  struct Case {
    const char* what;
    std::string start;
    int64_t size;
  };
  const std::vector<Case> cases = {
      {"a huge sparse file of NULs", "", HUGE_FILE_BYTES},
      {"lines before a huge sparse tail", numberedLines(100), HUGE_FILE_BYTES},
      {"a 20 MB single line", std::string(20'000'000, 'x'), 0},
      {"many long lines", std::string(20'000'000, 'x') + "\r" + std::string(20'000'000, 'y'), 0},
  };
  for (const Case& c : cases) {
    ScratchDirectory directory;
    testing::makeSparseFile(PORK_PAGER.fileName, c.start,
                            std::max<int64_t>(c.size, static_cast<int64_t>(c.start.size())));
    PagerReader reader;
    testing::AllocationCount count;
    reader.read(PORK_PAGER);
    EXPECT_LT(count.peakBytes(), MOST_HELD) << c.what;
  }
}

TEST(HostilePagerFile, RunningOutOfMemoryWhileReadingLeavesThePagerWithoutLines) {
  ScratchDirectory directory;
  directory.writeFile(PORK_PAGER.fileName, numberedLines(30));
  std::vector<std::string> lines = {"not read"};
  PagerReader reader;
  {
    // The piece the file is read into is the first allocation that large.
    const testing::FailingAllocation failing(64 * 1024);
    lines = reader.read(PORK_PAGER);
    EXPECT_TRUE(failing.failed());
  }
  EXPECT_EQ(lines, std::vector<std::string>{});
}

}  // namespace
}  // namespace talvex
