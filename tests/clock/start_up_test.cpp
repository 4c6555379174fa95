// Start-up and the ways into the main screen: the data file, its faults, the built-in figures.
#include "clock/start_up.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "numbers/number_text.h"
#include "numbers/run_error.h"
#include "state/data_file.h"
#include "state/screen_parts.h"
#include "support/clock_oracle.h"
#include "support/program_run.h"
#include "support/screen_text.h"

namespace talvex {
namespace {

using testing::ProgramRun;
using testing::seconds;

TEST(StartUp, LeavesACleanScreenInGreenWithThePicturesMade) {
  ProgramRun run;
  startUp(run.program);
  const auto& pixels = run.program.display.surface.pixels;
  EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint8_t p) { return p == 0; }));
  EXPECT_EQ(run.program.display.surface.foreground, 10);
  EXPECT_EQ(run.program.earthPicture.words[0], 100);
  EXPECT_EQ(run.program.vehicleSprites[0].words[0], 73);
  EXPECT_EQ(run.program.digitSprites[9].words[0], 25);
  EXPECT_FALSE(run.program.display.recovery.installed);
}

// A save killed on the way left its new file; the next start removes it before anything else.
TEST(StartUp, RemovesWhatAKilledSaveLeftBesideTheDataFile) {
  ProgramRun run;
  run.directory.writeFile(".TALVEXIN.DAT.00000000deadbeef", "1,2");
  run.directory.writeFile("TALVEXIN.DAT", "1,2,3\r\n");
  startUp(run.program);
  EXPECT_FALSE(std::filesystem::exists(".TALVEXIN.DAT.00000000deadbeef"));
  EXPECT_EQ(run.directory.readFile("TALVEXIN.DAT"), "1,2,3\r\n");
}

struct FileCase {
  const char* name;
  const char* contents;  // nullptr: no data file
  double deficit, baseDebt;
  float taxpayers;
};

TEST(StartUp, ReadsTheFiguresFromTheDataFileOrFallsBackToTheBuiltInOnes) {
  const std::vector<FileCase> cases = {
      {"missing", nullptr, DEFAULT_DEFICIT, DEFAULT_BASE_DEBT, DEFAULT_TAXPAYERS},
      {"one line", "400000000000,4000000000000,1E+08\r\n", 4e11, 4e12, 1e8f},
      {"three lines", "400000000000\r\n4000000000000\r\n1E+08\r\n", 4e11, 4e12, 1e8f},
      {"blanks", "400000000000 4000000000000 1E+08", 4e11, 4e12, 1e8f},
      {"only the deficit", "400000000000\r\n", 4e11, 0, 0},
  };
  for (const FileCase& c : cases) {
    ProgramRun run;
    if (c.contents != nullptr) run.directory.writeFile(DATA_FILE_NAME, c.contents);
    double baseDebtAsRead = -1;
    run.everyMillisecond([&] {
      if (baseDebtAsRead < 0 && run.program.figures.debtNow != 0) {
        baseDebtAsRead = run.program.figures.debtAtYearStart;
      }
    });
    EXPECT_EQ(run.runUntil(seconds(1)), ProgramEnd::Stopped) << c.name;
    const DebtFigures& figures = run.program.figures;
    EXPECT_EQ(figures.deficit, c.deficit) << c.name;
    EXPECT_EQ(baseDebtAsRead, c.baseDebt) << c.name;
    EXPECT_EQ(figures.taxpayers, c.taxpayers) << c.name;
    EXPECT_EQ(figures.increment(), testing::incrementFor(c.deficit)) << c.name;
  }
}

TEST(StartUp, WithNoTaxpayersThePerTaxpayerFigureStaysAsItWasAndTheClockRuns) {
  ProgramRun run;
  run.directory.writeFile(DATA_FILE_NAME, "400000000000\r\n");
  run.recordTicks();
  run.runUntil(seconds(2));
  // Each division by the zero count is skipped: the figure keeps its value from program start.
  EXPECT_EQ(run.program.figures.perTaxpayer, 0);
  EXPECT_EQ(rowText(run.program.display, 12).substr(11, 10), formatPicture(BURDEN_PICTURE, 0.0f));
  EXPECT_GT(run.ticks().size(), 15u);
  EXPECT_NE(trimmedRowText(run.program.display, 6).find('$'), std::string::npos);
}

TEST(StartUp, AnUnreadableDataFileStartsWithTheFiguresAsTheyAre) {
  ProgramRun run;
  std::filesystem::create_directory(run.directory.path() / DATA_FILE_NAME);
  run.runUntil(seconds(1));
  // At the first start every figure is still zero: no growth, no debt.
  EXPECT_EQ(run.program.figures.deficit, 0);
  EXPECT_EQ(run.program.figures.debtNow, 0);
  EXPECT_EQ(run.program.figures.population, 248709872.0f);
}

TEST(StartUp, TheDefaultFiguresGiveTheDebtOfTheDateAndTimeOfDay) {
  ProgramRun run;  // 03-10-1993, noon: day 162 of the fiscal year
  double firstDebt = 0;
  run.everyMillisecond([&] {
    if (firstDebt == 0) firstDebt = run.program.figures.debtNow;
  });
  run.runUntil(seconds(0.2));
  // The figures are computed within the first few milliseconds, at noon on the stepped clock.
  const float noon = testing::steppedTimeOfDay(12LL * 3600 * 1'000'000 + 2000);
  EXPECT_EQ(firstDebt, testing::debtAt(DEFAULT_BASE_DEBT, DEFAULT_DEFICIT, 162, noon));
}

TEST(StartUp, MemoryRunningOutOutsideEveryStepEndsTheRunAsTheRunErrorOutOfMemory) {
  ProgramRun run;
  // Thrown from a clock read of the tick loop's wait, which no step guards.
  run.platform.at(seconds(5), [] { throw std::bad_alloc(); });
  try {
    run.runUntil(seconds(10));
    FAIL() << "the run went on";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), ErrorCode::OutOfMemory);
  }
  EXPECT_TRUE(run.platform.displayRestored());
}

}  // namespace
}  // namespace talvex
