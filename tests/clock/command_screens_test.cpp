// The commands that open a screen, seen from the main loop: what runs afterwards.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "clock/commands.h"

#include "state/data_file.h"
#include "support/program_run.h"
#include "support/screen_text.h"

namespace talvex {
namespace {

using testing::ProgramRun;
using testing::seconds;

void typeAt(ProgramRun& run, int64_t moment, const std::string& keys) {
  for (char c : keys) run.keyAt(moment, c);
}

TEST(HelpCommand, TheKeyPressedInTheMenuIsCarriedOutAfterTheRedraw) {
  ProgramRun run;
  run.keyAt(seconds(1), 'h');
  run.keyAt(seconds(1.5), 'q');
  EXPECT_EQ(run.runUntil(seconds(5)), ProgramEnd::Quit);
  // The menu's panel is gone: the redraw put the main screen back before Q ended the program.
  EXPECT_EQ(cellColour(run.program.display, 9, 5), 14);
  EXPECT_EQ(run.program.display.surface.pixel(300, 150), 8);  // the animation field
}

TEST(HelpCommand, AfterTheMenuTheLabelIsYellowAndThePerCapitaLineBlank) {
  ProgramRun run;
  run.keyAt(seconds(1), 'M');
  run.keyAt(seconds(1.5), 'x');  // no command: the clock runs on
  run.runUntil(seconds(2));
  const Display& display = run.program.display;
  EXPECT_EQ(rowText(display, 9).substr(4, 24), "Debt Burden per Taxpayer");
  EXPECT_EQ(cellColour(display, 9, 5), 14);
  EXPECT_EQ(rowText(display, 25).substr(37, 35), std::string(35, ' '));
  EXPECT_EQ(run.program.figures.key, "");
}

// What H opens is the table's menu: each command's line on its row, and nothing else there; the
// prompt names the commands' keys from the top row down.
TEST(HelpCommand, TheMenuListsEveryCommandOfTheTable) {
  ProgramRun run;
  run.keyAt(seconds(1), 'H');
  std::vector<std::string> shownRows;
  run.platform.at(seconds(1.4), [&] {
    for (int row = 9; row <= 19; ++row) shownRows.push_back(rowText(run.program.display, row));
  });
  run.keyAt(seconds(1.6), 'x');
  run.runUntil(seconds(2));
  ASSERT_EQ(shownRows.size(), 11u);
  std::vector<std::string> expected(11);
  std::map<int, char> keyOfRow;
  for (const Command& command : commands()) {
    expected[command.menuLine.row - 9] = std::string(command.menuLine.text);
    keyOfRow[command.menuLine.row] = command.keys.front();
  }
  std::string prompt = "Press ";
  for (auto it = keyOfRow.begin(); it != keyOfRow.end(); ++it) {
    if (std::next(it) == keyOfRow.end()) prompt += " or ";
    prompt += it->second;
    if (std::next(it) != keyOfRow.end()) prompt += ',';
  }
  expected[10] = prompt;
  // Columns 23 to 56 lie wholly on the panel's black field; the lines start in column 25.
  for (int row = 9; row <= 19; ++row) {
    const std::string line = (std::string(2, ' ') + expected[row - 9] + std::string(34, ' '));
    EXPECT_EQ(shownRows[row - 9].substr(22, 34), line.substr(0, 34)) << "row " << row;
  }
}

TEST(HelpCommand, HInTheMenuOpensItAgain) {
  ProgramRun run;
  run.keyAt(seconds(1), 'H');
  run.keyAt(seconds(1.2), 'H');
  bool menuShownAgain = false;
  run.platform.at(seconds(1.4), [&] {
    menuShownAgain = trimmedRowText(run.program.display, 8).find("HELP MENU") != std::string::npos;
  });
  run.keyAt(seconds(1.6), 'q');
  EXPECT_EQ(run.runUntil(seconds(3)), ProgramEnd::Quit);
  EXPECT_TRUE(menuShownAgain);
}

TEST(PagerCommand, AMissingTextBringsBackTheBuiltInFiguresUntilTheNextReload) {
  ProgramRun run;
  run.directory.writeFile(DATA_FILE_NAME, "400000000000,4217332692117,1.124922E+08\r\n");
  double deficitAfterPager = 0;
  run.keyAt(seconds(1), 'p');  // no pork.txt here
  run.platform.at(seconds(1.5), [&] { deficitAfterPager = run.program.figures.deficit; });
  run.keyAt(seconds(2), 't');  // the homes scene, about twenty seconds, then a reload
  run.runUntil(seconds(30));
  EXPECT_EQ(deficitAfterPager, DEFAULT_DEFICIT);
  EXPECT_EQ(run.program.figures.deficit, 400000000000.0);
}

TEST(PagerCommand, LeavingThePagerReadsTheDataFileAgain) {
  ProgramRun run;
  run.directory.writeFile("S&L.txt", "one\r\ntwo\r\n");
  run.keyAt(seconds(1), 'S');
  bool pagerShown = false;
  run.platform.at(seconds(1.5), [&] {
    pagerShown = trimmedRowText(run.program.display, 2).find("one") != std::string::npos;
    run.directory.writeFile(DATA_FILE_NAME, "400000000000,4217332692117,1.124922E+08\r\n");
  });
  run.keyAt(seconds(2), 'R');
  run.runUntil(seconds(3));
  EXPECT_TRUE(pagerShown);
  EXPECT_EQ(run.program.figures.deficit, 400000000000.0);
}

TEST(UpdateCommand, UnsavedFiguresDoNotOutlastTheDialog) {
  ProgramRun run;  // no data file: the built-in figures come back
  run.keyAt(seconds(1), 'u');
  typeAt(run, seconds(1.5), "5000000000000\r300000000000\r100000000\rn\r");
  run.runUntil(seconds(3));
  EXPECT_EQ(run.program.figures.deficit, DEFAULT_DEFICIT);
  EXPECT_EQ(run.program.figures.taxpayers, DEFAULT_TAXPAYERS);
}

TEST(UpdateCommand, SavedFiguresAreReadBackWithSevenTaxpayerDigits) {
  ProgramRun run;
  run.keyAt(seconds(1), 'U');
  typeAt(run, seconds(1.5), "\r\r\ry\r");
  run.runUntil(seconds(3));
  EXPECT_EQ(run.directory.readFile(DATA_FILE_NAME), "483000000000,4217332692117,1.124922E+08\r\n");
  EXPECT_EQ(run.program.figures.taxpayers, 1.124922e8f);
  EXPECT_EQ(run.program.figures.deficit, DEFAULT_DEFICIT);
}

TEST(ToggleCommand, ShowsTheHomesAndThenANewMainScreen) {
  ProgramRun run;
  run.keyAt(seconds(1), 't');
  std::string headingDuringScene;
  run.platform.at(seconds(8), [&] { headingDuringScene = rowText(run.program.display, 3); });
  run.runUntil(seconds(30));
  EXPECT_EQ(headingDuringScene.substr(34, 40), "   National Debt in House Equivalents   ");
  EXPECT_EQ(rowText(run.program.display, 3).substr(34, 39),
            "Debt Increase in Automobile Equivalents");
  EXPECT_EQ(run.program.figures.autoMode, 1);
}

// A debt of 5E+15 from the data file, after a scene of the built-in figures: its count of times
// around the earth overflows and shows 0, while its days of driving are its own, not the 635 of
// the scene before.
TEST(ToggleCommand, AnOverflowingCountLeavesTheOtherFiguresOfThisDebt) {
  ProgramRun run;
  std::string daysBefore, daysAfter, timesAfter;
  const Display& display = run.program.display;
  run.keyAt(seconds(1), 't');
  // Read by the restart after the scene: the scene itself shows the figures it started with.
  run.platform.at(seconds(3), [&] {
    run.directory.writeFile(DATA_FILE_NAME, "0,5000000000000000,1E+08\r\n");  // no growth
  });
  run.platform.at(seconds(7), [&] { daysBefore = rowText(display, 26).substr(36, 36); });
  run.keyAt(seconds(7.5), 'x');  // ends the hold
  run.keyAt(seconds(9), 't');
  run.platform.at(seconds(16), [&] {
    daysAfter = rowText(display, 26).substr(36, 36);
    timesAfter = rowText(display, 24).substr(37, 26);
  });
  run.runUntil(seconds(17));
  EXPECT_EQ(daysBefore, "At 55 mph, it would take 635 days   ");
  EXPECT_EQ(daysAfter, "At 55 mph, it would take 717401 days");
  EXPECT_EQ(timesAfter, " 0 times around the earth.");
}

TEST(BackgroundCommand, AnyKeyThereClearsTheScreenAndRebuildsIt) {
  ProgramRun run;
  run.keyAt(seconds(1), 'b');
  std::string lineDuringScreen;
  run.platform.at(seconds(1.5),
                  [&] { lineDuringScreen = trimmedRowText(run.program.display, 21); });
  run.extendedKeyAt(seconds(2), 72);
  run.runUntil(seconds(3));
  EXPECT_EQ(lineDuringScreen.substr(0, 15), "   TALVEX(V3.0)");
  EXPECT_EQ(rowText(run.program.display, 1).substr(25, 25), "U.S. NATIONAL DEBT - 1993");
  EXPECT_EQ(rowText(run.program.display, 21).find("TALVEX"), std::string::npos);
}

}  // namespace
}  // namespace talvex
