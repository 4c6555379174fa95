// Saving where no new file can take the data file's place: a folder the user may not write (a
// shared kiosk folder) or a sticky folder holding another user's file, the file itself writable.
// The record then goes into the file itself, and a failed write puts the earlier content back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/virtual/virtual_platform.h"
#include "state/data_file.h"
#include "support/failing_writes.h"
#include "support/ordinary_user_save.h"
#include "support/program_run.h"

namespace talvex {
namespace {

namespace fs = std::filesystem;
using testing::deviceFails;
using testing::fillsUpAfterTenBytes;
using testing::noRoomLeft;
using testing::ScratchDirectory;
using testing::writesNothing;

constexpr const char* EARLIER_RECORD = "1,2,3\r\nand what followed it, longer than a record\r\n";
constexpr const char* DEFAULT_RECORD = "483000000000,4217332692117,1.124922E+08\r\n";

// A scratch folder holding a data file that anyone may write, its folder's mode set for the save
// and put back afterwards. Saves run as a user whom the permissions bind.
class SavingInPlace : public ::testing::Test {
 protected:
  SavingInPlace() {
    program.display.recovery.installed = true;
    program.figures.deficit = DEFAULT_DEFICIT;
    program.figures.baseDebt() = DEFAULT_BASE_DEBT;
    program.figures.taxpayers = DEFAULT_TAXPAYERS;
  }

  static void placeDataFile(const ScratchDirectory& scratch, const std::string& bytes,
                            mode_t mode) {
    scratch.writeFile(DATA_FILE_NAME, bytes);
    ASSERT_EQ(::chmod(DATA_FILE_NAME, mode), 0);
  }
  // The save of the current folder, that folder given the mode for it and 0755 again after.
  std::optional<SaveFailure> saveWithFolderMode(const ScratchDirectory& scratch,
                                                mode_t folderMode) {
    EXPECT_EQ(::chmod(scratch.path().c_str(), folderMode), 0);
    std::optional<SaveFailure> outcome = SaveFailure::WriteError;
    testing::saveAsAnOrdinaryUser(program, outcome);
    EXPECT_EQ(::chmod(scratch.path().c_str(), 0755), 0);
    return outcome;
  }
  static std::set<std::string> folderNames() {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  static struct stat statusOf(const char* name) {
    struct stat status {};
    EXPECT_EQ(::stat(name, &status), 0) << name;
    return status;
  }

  ScratchDirectory directory;
  VirtualPlatform platform;
  Program program{platform};
};

TEST_F(SavingInPlace, WhatCannotBeSavedInPlaceStillFailsAndTouchesNothing) {
  struct Case {
    const char* what;
    std::optional<std::string> earlier;  // nothing: no data file
    mode_t mode;
    SaveFailure reported;
  };
  const std::string tooLong(DATA_FILE_READ_LIMIT + 1, '7');
  const std::vector<Case> cases = {
      {"no data file to write into", std::nullopt, 0, SaveFailure::FolderWriteProtected},
      {"a data file that may not be written", EARLIER_RECORD, 0444,
       SaveFailure::FileWriteProtected},
      // Its content could not be put back if the write failed.
      {"a data file that may be written but not read", EARLIER_RECORD, 0222,
       SaveFailure::FolderWriteProtected},
      {"a data file too long to keep in memory", tooLong, 0666, SaveFailure::FolderWriteProtected},
  };
  for (const Case& c : cases) {
    ScratchDirectory scratch;
    if (c.earlier) placeDataFile(scratch, *c.earlier, c.mode);
    EXPECT_EQ(saveWithFolderMode(scratch, 0555), c.reported) << c.what;
    if (c.earlier) {
      EXPECT_EQ(scratch.readFile(DATA_FILE_NAME), *c.earlier) << c.what;
      EXPECT_EQ(folderNames(), std::set<std::string>{DATA_FILE_NAME}) << c.what;
    } else {
      EXPECT_EQ(folderNames(), std::set<std::string>{}) << c.what;
    }
  }
}

TEST_F(SavingInPlace, AFailedWriteInPlacePutsTheEarlierContentBackByteForByte) {
  struct Failure {
    const char* what;
    RecordWriteCall call;
    SaveFailure reported;
  };
  const std::vector<Failure> failures = {
      {"disk full", noRoomLeft, SaveFailure::DiskFull},
      {"device error", deviceFails, SaveFailure::WriteError},
      {"nothing written", writesNothing, SaveFailure::DiskFull},
      {"full after part of the record", fillsUpAfterTenBytes, SaveFailure::DiskFull},
  };
  for (const Failure& failure : failures) {
    for (const std::string& earlier : {std::string(EARLIER_RECORD), std::string()}) {
      ScratchDirectory scratch;
      placeDataFile(scratch, earlier, 0646);
      program.recordWrite = failure.call;
      EXPECT_EQ(saveWithFolderMode(scratch, 0555), failure.reported) << failure.what;
      program.recordWrite = systemWrite;
      EXPECT_EQ(scratch.readFile(DATA_FILE_NAME), earlier) << failure.what;
      EXPECT_EQ(statusOf(DATA_FILE_NAME).st_mode & 07777, 0646u) << failure.what;
      EXPECT_EQ(folderNames(), std::set<std::string>{DATA_FILE_NAME}) << failure.what;
    }
  }
}

// In a sticky folder anyone may make a file, but only a file's owner may rename over it: the new
// file cannot take the place of another user's data file, so the record goes into it instead.
TEST_F(SavingInPlace, AnotherUsersWritableFileInAStickyFolderIsSavedInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may plant a file of another user";
  placeDataFile(directory, EARLIER_RECORD, 0666);  // root's; the save runs as an ordinary user
  const struct stat before = statusOf(DATA_FILE_NAME);
  EXPECT_EQ(saveWithFolderMode(directory, 01777), std::nullopt);
  EXPECT_EQ(directory.readFile(DATA_FILE_NAME), DEFAULT_RECORD);
  EXPECT_EQ(statusOf(DATA_FILE_NAME).st_ino, before.st_ino);
  EXPECT_EQ(statusOf(DATA_FILE_NAME).st_uid, 0u);
  EXPECT_EQ(folderNames(), std::set<std::string>{DATA_FILE_NAME});
}

// A link into a folder that may not be written: the file it names is written in place, and the
// link stays a link.
TEST_F(SavingInPlace, ALinkedDataFileIsWrittenInPlaceAtTheEndOfTheLink) {
  fs::create_directory("kiosk");
  directory.writeFile("kiosk/figures.dat", EARLIER_RECORD);
  ASSERT_EQ(::chmod("kiosk/figures.dat", 0666), 0);
  fs::create_symlink("kiosk/figures.dat", DATA_FILE_NAME);
  ASSERT_EQ(::chmod("kiosk", 0555), 0);
  std::optional<SaveFailure> outcome = SaveFailure::WriteError;
  testing::saveAsAnOrdinaryUser(program, outcome);
  ASSERT_EQ(::chmod("kiosk", 0755), 0);
  EXPECT_EQ(outcome, std::nullopt);
  EXPECT_TRUE(fs::is_symlink(DATA_FILE_NAME));
  EXPECT_EQ(directory.readFile("kiosk/figures.dat"), DEFAULT_RECORD);
  EXPECT_EQ(fs::directory_iterator("kiosk")->path().filename(), "figures.dat");
}

}  // namespace
}  // namespace talvex
