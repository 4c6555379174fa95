/*
 * Checks how prepareDataFolder fills a user's folder from the samples beside the program, with
 * real files in a scratch folder named after the running test. SetUp writes two samples but leaves
 * the user's folder unmade. Most tests then call prepareDataFolder and compare the whole folder
 * through userFiles, so an extra file fails as surely as a missing or changed one. The last test
 * checks the text of the DataFolderError instead.
 */
#include "app/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace talvex {
namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  // An empty file inserts nothing and sets the failbit of text, yet str() still returns the empty
  // string that the emptied-text case compares.
  text << in.rdbuf();
  return text.str();
}

// The temporary stream closes at the end of the statement, so the text is on file before the next
// call reads it.
void write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// A folder of samples as the program ships them, and the user's folder beside it.
class DataFolder : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    root_ = fs::path(TALVEX_TEST_OUTPUT_DIR) / "app" / "data_folder" / info->name();
    // Files left by an earlier run would pass for the user's own and be kept, so each test starts
    // without them.
    fs::remove_all(root_);
    samples_ = root_ / "program";
    // Neither Roaming nor TALVEX exists yet: a first start has to make both levels.
    user_ = root_ / "Roaming" / "TALVEX";
    fs::create_directories(samples_);
    write(samples_ / "pork.txt", "pork sample\r\n");
    write(samples_ / "S&L.txt", "S&L sample\r\n");
  }

  // The names in the user's folder and what each file holds ("<folder>" for a folder).
  std::map<std::string, std::string> userFiles() const {
    // directory_iterator promises no order; the map sorts by name, so the comparison does not
    // depend on it.
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(user_)) {
      files[entry.path().filename().string()] =
          entry.is_directory() ? "<folder>" : contentOf(entry.path());
    }
    return files;
  }

  fs::path root_;
  fs::path samples_;
  fs::path user_;
};

TEST_F(DataFolder, FirstStartMakesTheFolderWithBothSamples) {
  prepareDataFolder(user_, samples_);
  const std::map<std::string, std::string> expected = {{"pork.txt", "pork sample\r\n"},
                                                       {"S&L.txt", "S&L sample\r\n"}};
  EXPECT_EQ(userFiles(), expected) << "no temporary copy is left behind";
}

TEST_F(DataFolder, TheUsersOwnFilesAreNeverReplaced) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> before;  // "<folder>" makes a folder of that name
    std::map<std::string, std::string> after;
  };
  const Case cases[] = {
      {"an edited pork.txt stays, the missing S&L.txt comes",
       {{"pork.txt", "my own pork"}},
       {{"pork.txt", "my own pork"}, {"S&L.txt", "S&L sample\r\n"}}},
      {"an emptied text is still the user's",
       {{"pork.txt", ""}, {"S&L.txt", ""}},
       {{"pork.txt", ""}, {"S&L.txt", ""}}},
      {"a folder under a sample's name is left alone",
       {{"S&L.txt", "<folder>"}, {"TALVEXIN.DAT", "figures"}},
       {{"pork.txt", "pork sample\r\n"}, {"S&L.txt", "<folder>"}, {"TALVEXIN.DAT", "figures"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so what the case before left has to go first.
    fs::remove_all(user_);
    fs::create_directories(user_);
    for (const auto& [name, text] : c.before) {
      if (text == "<folder>") {
        fs::create_directory(user_ / name);
      } else {
        write(user_ / name, text);
      }
    }
    prepareDataFolder(user_, samples_);
    EXPECT_EQ(userFiles(), c.after);
    prepareDataFolder(user_, samples_);  // and a second start changes nothing
    EXPECT_EQ(userFiles(), c.after);
  }
}

TEST_F(DataFolder, ASampleMissingBesideTheProgramIsLeftOut) {
  fs::remove(samples_ / "S&L.txt");
  prepareDataFolder(user_, samples_);
  const std::map<std::string, std::string> expected = {{"pork.txt", "pork sample\r\n"}};
  EXPECT_EQ(userFiles(), expected);
}

TEST_F(DataFolder, AFolderThatCannotBeMadeIsAnErrorNamingIt) {
  struct Case {
    const char* parent;  // a file stands where this folder would go
    const char* named;   // how the message names it
  };
  const Case cases[] = {
      {"Roaming", "Roaming"},
      {"Roam\ting\x01\n", "Roam\\ting\\x01\\n"},  // control characters escaped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parent);
    fs::remove_all(root_ / c.parent);
    write(root_ / c.parent, "a file where the folder would go");
    const fs::path user = root_ / c.parent / "TALVEX";
    try {
      prepareDataFolder(user, samples_);
      ADD_FAILURE() << "no error";
    } catch (const DataFolderError& error) {
      const std::string named = (root_ / c.named / "TALVEX").string();
      // The search ends at the colon and space, leaving the reason that follows unchecked.
      EXPECT_NE(std::string(error.what()).find("cannot make the folder \"" + named + "\": "),
                std::string::npos)
          << error.what();
    }
  }
}

}  // namespace
}  // namespace talvex
