/*
 * Checks the record of three debt figures as text and on disk. The record tests call
 * formatFigureRecord and readFigureRecord on strings alone; the disk tests run readDataFile and
 * saveFigures on a Program with a scratch directory. Files are reached through directory and also
 * by the bare DATA_FILE_NAME, so the scratch directory has to be the current one while a test
 * runs. After a save the tests compare the file's whole content, so a partial write shows.
 */
#include "state/data_file.h"
#include "support/failing_writes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/virtual/virtual_platform.h"
#include "support/ordinary_user_save.h"
#include "support/program_run.h"
#include "support/saved_figures.h"

namespace talvex {
namespace {

using testing::defaultFigures;
using testing::saveAsAnOrdinaryUser;
using testing::ScratchDirectory;

TEST(DataFileRecord, TheDefaultFiguresAreWrittenAsOneLine) {
  EXPECT_EQ(formatFigureRecord(defaultFigures()), "483000000000,4217332692117,1.124922E+08\r\n");
}

// A double's exponent is written with D and a single's with E, and a fraction below 1 has no zero
// before its point: 0.5f becomes .5.
TEST(DataFileRecord, NegativeAndExponentFiguresKeepTheirForms) {
  DebtFigures figures;
  figures.deficit = -5;
  figures.baseDebt() = 1e20;
  figures.taxpayers = 0.5f;
  EXPECT_EQ(formatFigureRecord(figures), "-5,1D+20,.5\r\n");
}

struct RecordCase {
  const char* name;
  std::string text;
  double deficit, baseDebt;
  float taxpayers;
  bool endsEarly;
};

// Commas, blanks and line ends all separate figures. An item without a leading number counts as 0,
// so 12abc,x,7 gives 12, 0, 7. A line holding just a blank also counts as 0, yet the bare line
// feed at the start of a text is skipped.
TEST(DataFileRecord, ReadsEachLayoutOfTheThreeFigures) {
  const std::vector<RecordCase> cases = {
      {"one line", "483000000000,4217332692117,1.124922E+08\r\n", 483000000000, 4217332692117,
       1.124922e8f, false},
      {"three lines", "1\r\n2\r\n3\r\n", 1, 2, 3, false},
      {"blanks", "1 2 3", 1, 2, 3, false},
      {"blanks around commas", "  1 , 2 ,3", 1, 2, 3, false},
      {"line feeds only", "\n1\n2\n3\n", 1, 2, 3, false},
      {"rest ignored", "1,2,3,4,junk", 1, 2, 3, false},
      {"text in an item", "12abc,x,7", 12, 0, 7, false},
      {"taxpayers rounded to a single", "0,0,112492218", 0, 0, 112492216.0f, false},
      {"only the deficit", "483000000000\r\n", 483000000000, -1, -1, true},
      {"two figures", "1,2", 1, 2, -1, true},
      {"empty", "", -1, -1, -1, true},
      {"empty lines read as zeros", " \r\n \r\n", 0, 0, -1, true},
  };
  for (const RecordCase& c : cases) {
    DebtFigures figures;
    // -1 marks a figure the reader did not store: the text 1,2 must leave taxpayers at -1, while
    // an item read as 0 can still be told apart.
    figures.deficit = -1;
    figures.baseDebt() = -1;
    figures.taxpayers = -1;
    if (c.endsEarly) {
      try {
        readFigureRecord(c.text, figures);
        // ADD_FAILURE does not leave the test, so the figures below are still compared and the
        // later cases still run.
        ADD_FAILURE() << c.name << ": no error";
      } catch (const RunError& error) {
        EXPECT_EQ(error.code(), ErrorCode::InputPastEndOfFile) << c.name;
      }
    } else {
      readFigureRecord(c.text, figures);
    }
    // Compared after an early end too, because figures read before the text runs out must be kept.
    EXPECT_EQ(figures.deficit, c.deficit) << c.name;
    EXPECT_EQ(figures.baseDebt(), c.baseDebt) << c.name;
    EXPECT_EQ(figures.taxpayers, c.taxpayers) << c.name;
  }
}

class DataFileOnDisk : public ::testing::Test {
 protected:
  // With recovery installed, readDataFile returns normally on a short or unreadable file, though
  // readFigureRecord throws for the same short text; a missing file still throws.
  DataFileOnDisk() { program.display.recovery.installed = true; }
  ScratchDirectory directory;
  VirtualPlatform platform;
  // Built from platform, so platform must stay declared before it.
  Program program{platform};
};

TEST_F(DataFileOnDisk, AMissingFileIsFileNotFound) {
  try {
    readDataFile(program);
    FAIL() << "no error";
  } catch (const RunError& error) {
    EXPECT_EQ(error.code(), ErrorCode::FileNotFound);
  }
}

TEST_F(DataFileOnDisk, AnUnreadableFileLeavesTheFiguresAsTheyWere) {
  std::filesystem::create_directory(DATA_FILE_NAME);  // present, but no file to read
  program.figures.deficit = 7;
  readDataFile(program);
  EXPECT_EQ(program.figures.deficit, 7);
}

TEST_F(DataFileOnDisk, AShortFileSetsWhatItHolds) {
  directory.writeFile(DATA_FILE_NAME, "483000000000\r\n");
  readDataFile(program);
  EXPECT_EQ(program.figures.deficit, 483000000000.0);
  EXPECT_EQ(program.figures.baseDebt(), 0);
  EXPECT_EQ(program.figures.taxpayers, 0);
}

TEST_F(DataFileOnDisk, SavingWritesTheRecordAndReadsBackWithSevenTaxpayerDigits) {
  program.figures = defaultFigures();
  saveFigures(program);
  EXPECT_EQ(directory.readFile(DATA_FILE_NAME), "483000000000,4217332692117,1.124922E+08\r\n");
  DebtFigures readBack;
  readFigureRecord(directory.readFile(DATA_FILE_NAME), readBack);
  // The record keeps seven digits of the single: 1.124922E+08 comes back as 112492200.
  EXPECT_EQ(readBack.taxpayers, 1.124922e8f);
  EXPECT_EQ(readBack.baseDebt(), DEFAULT_BASE_DEBT);
  EXPECT_FALSE(std::filesystem::exists(std::string(DATA_FILE_NAME) + ".new"));
}

TEST_F(DataFileOnDisk, SavingReplacesTheEarlierRecord) {
  // Longer than the new record, so writing over it without cutting the file would leave part of
  // the tail behind.
  directory.writeFile(DATA_FILE_NAME, "1,2,3\r\nand a long tail that must go\r\n");
  program.figures = defaultFigures();
  saveFigures(program);
  EXPECT_EQ(directory.readFile(DATA_FILE_NAME), "483000000000,4217332692117,1.124922E+08\r\n");
}

TEST_F(DataFileOnDisk, AFailedSaveKeepsTheEarlierContentAndRaisesNothing) {
  directory.writeFile(DATA_FILE_NAME, "1,2,3\r\n");
  // The new record cannot be written where it is prepared: the disk is full.
  program.figures = defaultFigures();
  program.recordWrite = testing::noRoomLeft;
  EXPECT_NO_THROW(saveFigures(program));
  EXPECT_EQ(directory.readFile(DATA_FILE_NAME), "1,2,3\r\n");
}

TEST_F(DataFileOnDisk, AWriteProtectedDataFileIsLeftAsItIs) {
  directory.writeFile(DATA_FILE_NAME, "1,2,3\r\n");
  // The folder itself lets anyone write, so only the file's own protection can stop the save.
  std::filesystem::permissions(directory.path(), std::filesystem::perms::all);
  std::filesystem::permissions(DATA_FILE_NAME, std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::group_read |
                                                   std::filesystem::perms::others_read);
  program.figures = defaultFigures();
  std::optional<SaveFailure> outcome;
  // Run as an ordinary user, since root may write despite the permission bits. outcome starts
  // empty, so a run that stores no result also fails the comparison.
  saveAsAnOrdinaryUser(program, outcome);
  EXPECT_EQ(outcome, SaveFailure::FileWriteProtected);
  EXPECT_EQ(directory.readFile(DATA_FILE_NAME), "1,2,3\r\n");
  EXPECT_FALSE(std::filesystem::exists(std::string(DATA_FILE_NAME) + ".new"));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                          std::filesystem::directory_iterator()),
            1);  // no new file left beside it
}

// Renaming a new file onto DATA_FILE_NAME would turn the link into a plain file, so the save has
// to reach the file the link points to.
TEST_F(DataFileOnDisk, ADataFileThatIsALinkKeepsItsLinkAndItsTargetTakesTheRecord) {
  directory.writeFile("figures.dat", "1,2,3\r\n");
  std::filesystem::create_symlink("figures.dat", DATA_FILE_NAME);
  program.figures = defaultFigures();
  saveFigures(program);
  EXPECT_TRUE(std::filesystem::is_symlink(DATA_FILE_NAME));
  EXPECT_EQ(directory.readFile("figures.dat"), "483000000000,4217332692117,1.124922E+08\r\n");
}

TEST_F(DataFileOnDisk, ADataFileThatIsAFolderIsNotReplaced) {
  std::filesystem::create_directory(DATA_FILE_NAME);
  program.figures = defaultFigures();
  EXPECT_NO_THROW(saveFigures(program));
  EXPECT_TRUE(std::filesystem::is_directory(DATA_FILE_NAME));
  EXPECT_FALSE(std::filesystem::exists(std::string(DATA_FILE_NAME) + ".new"));
}

}  // namespace
}  // namespace talvex
