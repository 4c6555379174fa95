// Saves cut short by kill -9: the data file holds the earlier record or the new one, never less,
// and what a killed save left beside it is removed by a later start, but never the new file of a
// save still running.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/virtual/virtual_platform.h"
#include "state/data_file.h"
#include "support/program_run.h"
#include "support/saved_figures.h"

namespace talvex {
namespace {

namespace fs = std::filesystem;
using testing::figuresWith;
using testing::ScratchDirectory;

constexpr uid_t NOBODY = 65534;

// Makes a folder read-only for as long as it lives, so that a failed assertion still leaves a
// folder the scratch directory can remove.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::string path) : path_(std::move(path)) {
    EXPECT_EQ(::chmod(path_.c_str(), 0555), 0);
  }
  ~ReadOnlyFolder() { ::chmod(path_.c_str(), 0755); }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

 private:
  std::string path_;
};

// A folder that may not be written, its data file writable: each save goes in place. A child,
// as a user the permissions bind, saves a long and a short record in turn until it is killed
// at a random moment; the file must then start with one of the two whole records (after the
// short one, the long one's tail may follow it until the file is cut, and reading stops at the
// third figure).
TEST(KilledSave, InPlaceTheFileHoldsTheEarlierOrTheNewRecordWheneverTheSaveIsKilled) {
  const DebtFigures longer = figuresWith(483000000000.0, 4217332692117.0, 112492200.0f);
  const DebtFigures shorter = figuresWith(1.0, 2.0, 3.0f);
  const std::string longRecord = formatFigureRecord(longer);
  const std::string shortRecord = formatFigureRecord(shorter);
  ScratchDirectory directory;
  directory.writeFile(DATA_FILE_NAME, longRecord);
  ASSERT_EQ(::chmod(DATA_FILE_NAME, 0666), 0);
  const ReadOnlyFolder readOnly(directory.path().string());
  std::mt19937 moments(20'270'103);
  std::uniform_int_distribution<int> microseconds(0, 3'000);
  int emptied = 0;
  for (int kill = 0; kill < 40; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::geteuid() == 0 && (::setgid(NOBODY) != 0 || ::setuid(NOBODY) != 0)) ::_exit(1);
      VirtualPlatform platform;
      Program program{platform};
      program.display.recovery.installed = true;
      for (bool shortOne = true;; shortOne = !shortOne) {
        program.figures = shortOne ? shorter : longer;
        if (saveFigures(program)) ::_exit(2);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500 + microseconds(moments)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself: " << status;
    const std::string content = directory.readFile(DATA_FILE_NAME);
    if (content.empty()) ++emptied;
    EXPECT_TRUE(content.starts_with(longRecord) || content.starts_with(shortRecord))
        << "after kill " << kill << ": \"" << content << "\"";
  }
  EXPECT_EQ(emptied, 0);
}

// Something under a name a save may use, and whether a starting program may remove it.
struct Leftover {
  const char* what;
  std::string name;
  std::function<void(const std::string& name)> plant;
  bool removed;
};

void plantFile(const std::string& name) {
  std::ofstream(name) << "4830";
}

TEST(KilledSave, AStartRemovesOnlyTheUsersOwnLeftoversThatNoSaveHolds) {
  std::vector<Leftover> leftovers = {
      {"a leftover", ".TALVEXIN.DAT.0123456789abcdef", plantFile, true},
      {"an empty leftover", ".TALVEXIN.DAT.fedcba9876543210",
       [](const std::string& name) { std::ofstream{name}; }, true},
      {"another name", ".TALVEXIN.DAT.notours", plantFile, false},
      {"the data file's own name", "TALVEXIN.DAT", plantFile, false},
      {"a folder under the name", ".TALVEXIN.DAT.1111111111111111",
       [](const std::string& name) { fs::create_directory(name); }, false},
      {"a link under the name", ".TALVEXIN.DAT.2222222222222222",
       [](const std::string& name) {
         plantFile("linked.txt");
         fs::create_symlink("linked.txt", name);
       },
       false},
  };
  if (::geteuid() == 0) {
    leftovers.push_back({"another user's", ".TALVEXIN.DAT.3333333333333333",
                         [](const std::string& name) {
                           plantFile(name);
                           ASSERT_EQ(::chown(name.c_str(), NOBODY, NOBODY), 0);
                         },
                         false});
  }
  for (const Leftover& leftover : leftovers) {
    ScratchDirectory directory;
    leftover.plant(leftover.name);
    removeLeftoverSaveFiles();
    EXPECT_EQ(!fs::exists(fs::symlink_status(leftover.name)), leftover.removed) << leftover.what;
  }
}

// A save holds a lock on its new file from its making until it has taken the data file's place:
// a program starting meanwhile leaves it alone.
TEST(KilledSave, TheNewFileOfASaveStillRunningIsKept) {
  ScratchDirectory directory;
  const std::string name = ".TALVEXIN.DAT.0123456789abcdef";
  const int held = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  removeLeftoverSaveFiles();
  EXPECT_TRUE(fs::exists(name));
  ::close(held);  // the save is killed: its lock goes with it
  removeLeftoverSaveFiles();
  EXPECT_FALSE(fs::exists(name));
}

// A save does not lose its new file to a program starting beside it: saves and starts in two
// processes at once, and every save succeeds.
TEST(KilledSave, SavesAndStartsAtOnceLoseNoSave) {
  ScratchDirectory directory;
  const pid_t cleaner = ::fork();
  ASSERT_GE(cleaner, 0);
  if (cleaner == 0) {
    for (;;) removeLeftoverSaveFiles();
  }
  VirtualPlatform platform;
  Program program{platform};
  program.display.recovery.installed = true;
  int failed = 0;
  for (int save = 0; save < 300; ++save) {
    program.figures = figuresWith(save, 2.0, 3.0f);
    if (saveFigures(program)) ++failed;
  }
  ::kill(cleaner, SIGKILL);
  ::waitpid(cleaner, nullptr, 0);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(directory.readFile(DATA_FILE_NAME), formatFigureRecord(program.figures));
}

}  // namespace
}  // namespace talvex
