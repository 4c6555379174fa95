// Saving the figures where a careless or hostile hand has been: planted names, modes and owners
// to keep, a full disk, things that are not files, links to files still to come.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/virtual/virtual_platform.h"
#include "state/data_file.h"
#include "support/allocation_watch.h"
#include "support/failing_writes.h"
#include "support/ordinary_user_save.h"
#include "support/program_run.h"

namespace talvex {
namespace {

namespace fs = std::filesystem;
using testing::deviceFails;
using testing::fillsUpAfterTenBytes;
using testing::noRoomLeft;
using testing::overQuota;
using testing::ScratchDirectory;
using testing::writesNothing;

// The text after the first line lets a byte-for-byte comparison notice a save that failed but
// rewrote or cut anything beyond the figures themselves.
constexpr const char* EARLIER_RECORD = "1,2,3\r\nand what followed it\r\n";
// What the figures set in the fixture's constructor must look like once saved; the last one,
// 1.124922E+08, is 112492200.
constexpr const char* DEFAULT_RECORD = "483000000000,4217332692117,1.124922E+08\r\n";
constexpr uid_t NOBODY = 65534;

// Tests use either the fixture's own scratch folder or, when they loop, a fresh one per pass, so
// that nothing one case leaves behind can satisfy or spoil the next. Names such as DATA_FILE_NAME
// are relative, so the checks rely on the scratch folder being the current one.
class SavingFigures : public ::testing::Test {
 protected:
  SavingFigures() {
    program.display.recovery.installed = true;
    program.figures.deficit = DEFAULT_DEFICIT;
    program.figures.baseDebt() = DEFAULT_BASE_DEBT;
    program.figures.taxpayers = DEFAULT_TAXPAYERS;
  }

  // The names in the scratch folder.
  static std::set<std::string> folderNames() {
    std::set<std::string> names;
    // Names starting with a dot are listed too, so a hidden new file left by a save shows up in
    // the comparisons. The set makes the order of the listing irrelevant.
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }
  static struct stat statusOf(const char* name) {
    struct stat status {};
    // stat follows links, so this describes the file at the end of one. ASSERT cannot be used in a
    // function that returns a value; after a failure the caller gets a zeroed status.
    EXPECT_EQ(::stat(name, &status), 0) << name;
    return status;
  }

  ScratchDirectory directory;
  VirtualPlatform platform;
  // Declared after platform because it is built from it; members are destroyed in reverse order,
  // so the platform also outlives the program.
  Program program{platform};
};

// A name the save might plausibly prepare its record under, taken first by someone else.
struct PlantedThing {
  const char* what;
  std::function<void(const std::string& name)> plant;
  fs::file_type kind;  // what lstat sees there afterwards
};

// Six names times three things gives eighteen folders. In each the save has to succeed by some
// other name, leaving the planted thing as it was.
TEST_F(SavingFigures, ANamePlantedBesideTheDataFileIsNeitherFollowedNorTaken) {
  const std::vector<std::string> names = {"TALVEXIN.DAT.new",  "TALVEXIN.DAT.tmp",
                                          ".TALVEXIN.DAT.new", ".TALVEXIN.DAT.tmp",
                                          "TALVEXIN.DAT~",     "TALVEXIN.new"};
  const std::vector<PlantedThing> things = {
      {"a link to another file", [](const std::string& n) { fs::create_symlink("victim", n); },
       fs::file_type::symlink},
      {"a link to nothing", [](const std::string& n) { fs::create_symlink("nothing", n); },
       fs::file_type::symlink},
      {"a folder", [](const std::string& n) { fs::create_directory(n); }, fs::file_type::directory},
  };
  for (const std::string& name : names) {
    for (const PlantedThing& thing : things) {
      ScratchDirectory scratch;
      scratch.writeFile(DATA_FILE_NAME, EARLIER_RECORD);
      scratch.writeFile("victim", "not to be touched\r\n");
      thing.plant(name);
      EXPECT_EQ(saveFigures(program), std::nullopt) << name << ", " << thing.what;
      EXPECT_EQ(fs::symlink_status(DATA_FILE_NAME).type(), fs::file_type::regular) << name;
      EXPECT_EQ(scratch.readFile(DATA_FILE_NAME), DEFAULT_RECORD) << name << ", " << thing.what;
      EXPECT_EQ(scratch.readFile("victim"), "not to be touched\r\n") << name << ", " << thing.what;
      EXPECT_EQ(fs::symlink_status(name).type(), thing.kind) << name << ", " << thing.what;
      // The exact set also catches a file called "nothing", which would appear if the save created
      // its file through the dangling link.
      EXPECT_EQ(folderNames(), (std::set<std::string>{DATA_FILE_NAME, "victim", name}))
          << name << ", " << thing.what;
    }
  }
}

TEST_F(SavingFigures, TheNewFileKeepsTheModeOfTheOneItReplaces) {
  // 0755 and 0700 carry execute bits, which a file created with 0666 never gets whatever the
  // umask, so they pass only if the mode is taken over from the earlier file.
  for (const mode_t mode : {0600, 0640, 0604, 0660, 0644, 0755, 0700}) {
    ScratchDirectory scratch;
    scratch.writeFile(DATA_FILE_NAME, EARLIER_RECORD);
    ASSERT_EQ(::chmod(DATA_FILE_NAME, mode), 0);
    EXPECT_EQ(saveFigures(program), std::nullopt);
    EXPECT_EQ(scratch.readFile(DATA_FILE_NAME), DEFAULT_RECORD);
    // The mask drops the file type from st_mode and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(statusOf(DATA_FILE_NAME).st_mode & 07777, mode) << std::oct << mode;
  }
}

TEST_F(SavingFigures, ANewDataFileTakesTheUsualModeForNewFiles) {
  for (const mode_t mask : {022, 077, 002}) {
    ScratchDirectory scratch;
    // The umask belongs to the whole process, so it is changed only around the save, after the
    // scratch folder has been made, and put back before anything is checked.
    const mode_t before = ::umask(mask);
    EXPECT_EQ(saveFigures(program), std::nullopt);
    ::umask(before);
    // For the three masks this expects 0644, 0600 and 0664.
    EXPECT_EQ(statusOf(DATA_FILE_NAME).st_mode & 07777, 0666 & ~mask) << std::oct << mask;
  }
}

TEST_F(SavingFigures, TheNewFileKeepsTheOwnerAndGroupWhereTheProcessMayGiveThem) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  directory.writeFile(DATA_FILE_NAME, EARLIER_RECORD);
  // The save itself runs as root, so a new file whose owner was not set would belong to root and
  // fail the checks below.
  ASSERT_EQ(::chown(DATA_FILE_NAME, NOBODY, NOBODY), 0);
  EXPECT_EQ(saveFigures(program), std::nullopt);
  EXPECT_EQ(statusOf(DATA_FILE_NAME).st_uid, NOBODY);
  EXPECT_EQ(statusOf(DATA_FILE_NAME).st_gid, NOBODY);
}

TEST_F(SavingFigures, AnOwnerThatCannotBeKeptDoesNotStopTheSave) {
  // A file of root's that anyone may write, in a folder anyone may write: an ordinary user saves
  // it, but may not give the new file to root.
  directory.writeFile(DATA_FILE_NAME, EARLIER_RECORD);
  // This gives 0777 without the sticky bit, so a user who does not own the data file may still
  // rename a new one over it.
  fs::permissions(directory.path(), fs::perms::all);
  ASSERT_EQ(::chmod(DATA_FILE_NAME, 0666), 0);
  // Starts as a failure, so a save that never delivers its outcome cannot pass for a success.
  std::optional<SaveFailure> outcome = SaveFailure::WriteError;
  testing::saveAsAnOrdinaryUser(program, outcome);
  EXPECT_EQ(outcome, std::nullopt);
  EXPECT_EQ(directory.readFile(DATA_FILE_NAME), DEFAULT_RECORD);
  EXPECT_EQ(statusOf(DATA_FILE_NAME).st_mode & 07777, 0666u);
}

// No new file can be made beside it, so the record goes into the writable data file itself (more
// cases in data_file_in_place_test.cpp).
TEST_F(SavingFigures, AFolderThatMayNotBeWrittenSavesIntoTheWritableFileItself) {
  directory.writeFile(DATA_FILE_NAME, EARLIER_RECORD);
  ASSERT_EQ(::chmod(DATA_FILE_NAME, 0666), 0);
  const struct stat before = statusOf(DATA_FILE_NAME);
  // Only after the data file is in place, since 0555 stops new names from being made here. The
  // mode is put back before the checks so that the scratch folder can be removed even if they
  // fail.
  ASSERT_EQ(::chmod(directory.path().c_str(), 0555), 0);
  std::optional<SaveFailure> outcome = SaveFailure::WriteError;
  testing::saveAsAnOrdinaryUser(program, outcome);
  ASSERT_EQ(::chmod(directory.path().c_str(), 0755), 0);
  EXPECT_EQ(outcome, std::nullopt);
  EXPECT_EQ(directory.readFile(DATA_FILE_NAME), DEFAULT_RECORD);
  EXPECT_EQ(statusOf(DATA_FILE_NAME).st_ino, before.st_ino);  // the same file, written over
  EXPECT_EQ(statusOf(DATA_FILE_NAME).st_mode & 07777, 0666u);
  EXPECT_EQ(folderNames(), std::set<std::string>{DATA_FILE_NAME});
}

struct WriteFailure {
  const char* what;
  RecordWriteCall call;
  SaveFailure reported;
};

TEST_F(SavingFigures, AFailedWriteLeavesTheEarlierFileByteForByteAndNoNewFile) {
  // An exceeded quota and a write that accepts no bytes count as a full disk; only the device
  // error is reported as a write error.
  const std::vector<WriteFailure> failures = {
      {"disk full", noRoomLeft, SaveFailure::DiskFull},
      {"quota exceeded", overQuota, SaveFailure::DiskFull},
      {"device error", deviceFails, SaveFailure::WriteError},
      {"nothing written", writesNothing, SaveFailure::DiskFull},
      {"full after part of the record", fillsUpAfterTenBytes, SaveFailure::DiskFull},
  };
  for (const WriteFailure& failure : failures) {
    // Without an earlier file, a failed save must leave the folder empty rather than a partial
    // data file.
    for (const bool earlierFile : {true, false}) {
      ScratchDirectory scratch;
      if (earlierFile) scratch.writeFile(DATA_FILE_NAME, EARLIER_RECORD);
      program.recordWrite = failure.call;
      EXPECT_EQ(saveFigures(program), failure.reported) << failure.what;
      // The program is shared by all passes, so the failing call is in force for this one save
      // only.
      program.recordWrite = systemWrite;
      if (earlierFile) {
        EXPECT_EQ(scratch.readFile(DATA_FILE_NAME), EARLIER_RECORD) << failure.what;
        EXPECT_EQ(folderNames(), std::set<std::string>{DATA_FILE_NAME}) << failure.what;
      } else {
        EXPECT_EQ(folderNames(), std::set<std::string>{}) << failure.what;
      }
    }
  }
}

TEST_F(SavingFigures, ADataFileThatIsNotARegularFileIsNeverReplaced) {
  std::vector<PlantedThing> things = {
      {"a folder", [](const std::string& n) { fs::create_directory(n); }, fs::file_type::directory},
      {"a FIFO no one reads", [](const std::string& n) { ASSERT_EQ(::mkfifo(n.c_str(), 0666), 0); },
       fs::file_type::fifo},
      {"a link to a folder",
       [](const std::string& n) {
         fs::create_directory("folder");
         fs::create_symlink("folder", n);
       },
       fs::file_type::symlink},
  };
  if (::geteuid() == 0) {
    things.push_back({"a device",
                      [](const std::string& n) {
                        // ASSERT leaves only this lambda, not the test; if the device could not be
                        // made, the type check in the loop fails as well.
                        ASSERT_EQ(::mknod(n.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
                      },
                      fs::file_type::character});
  }
  for (const PlantedThing& thing : things) {
    ScratchDirectory scratch;
    thing.plant(DATA_FILE_NAME);
    // Taken after planting because the link to a folder brings a second name with it.
    const std::set<std::string> before = folderNames();
    // Opening a FIFO for writing normally blocks until someone reads it, so the save has to
    // recognise one without waiting on such an open.
    EXPECT_EQ(saveFigures(program), SaveFailure::NotARegularFile) << thing.what;
    EXPECT_EQ(fs::symlink_status(DATA_FILE_NAME).type(), thing.kind) << thing.what;
    EXPECT_EQ(folderNames(), before) << thing.what;
  }
}

TEST_F(SavingFigures, ALinkToAFileStillToComeCreatesThatFile) {
  struct Chain {
    const char* what;
    std::function<void()> make;
    std::string target;  // where the record lands
  };
  const std::vector<Chain> chains = {
      {"a link to a missing file", [] { fs::create_symlink("figures.dat", DATA_FILE_NAME); },
       "figures.dat"},
      {"two links, the second in a folder of its own",
       [] {
         fs::create_directory("sub");
         fs::create_symlink("sub/next", DATA_FILE_NAME);
         // A relative link is resolved from the folder that holds it: from sub, ../kept.dat is
         // kept.dat in the scratch folder. Resolved from the current folder instead, the record
         // would land outside the scratch folder.
         fs::create_symlink("../kept.dat", "sub/next");
       },
       "kept.dat"},
  };
  for (const Chain& chain : chains) {
    ScratchDirectory scratch;
    chain.make();
    EXPECT_EQ(saveFigures(program), std::nullopt) << chain.what;
    // The save must write at the end of the chain; renaming a new file over the first link would
    // turn it into a regular file.
    EXPECT_TRUE(fs::is_symlink(DATA_FILE_NAME)) << chain.what;
    EXPECT_EQ(scratch.readFile(chain.target), DEFAULT_RECORD) << chain.what;
    EXPECT_EQ(fs::symlink_status(chain.target).type(), fs::file_type::regular) << chain.what;
  }
}

// Memory that runs out anywhere in the save fails it like any other failure: the earlier file
// stays byte for byte and nothing is left beside it.
TEST_F(SavingFigures, RunningOutOfMemoryFailsTheSaveCleanly) {
  // Each size makes a different allocation the first one large enough to fail, which moves the
  // failure to different points of the save.
  for (const std::size_t size : {0, 16, 32, 48, 64, 100, 256}) {
    ScratchDirectory scratch;
    scratch.writeFile(DATA_FILE_NAME, EARLIER_RECORD);
    std::optional<SaveFailure> outcome;
    bool failed = false;
    {
      // The inner block confines the failing allocation to the save, as the checks afterwards
      // allocate strings and sets of their own. Whether it struck has to be read before the block
      // ends.
      const testing::FailingAllocation failing(size);
      EXPECT_NO_THROW(outcome = saveFigures(program)) << size;
      failed = failing.failed();
    }
    // A save that never allocates as much as the larger sizes is not disturbed and must succeed,
    // so the expected content depends on whether the failure took place.
    EXPECT_EQ(scratch.readFile(DATA_FILE_NAME), failed ? EARLIER_RECORD : DEFAULT_RECORD) << size;
    EXPECT_EQ(outcome.has_value(), failed) << size;
    EXPECT_EQ(folderNames(), std::set<std::string>{DATA_FILE_NAME}) << size;
  }
}

}  // namespace
}  // namespace talvex
