#include "app/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace talvex {
namespace {

namespace fs = std::filesystem;
using Arguments = std::vector<std::string_view>;

struct GoodCase {
  Arguments arguments;
  CommandLine::Action action;
  bool fullScreen;
  std::optional<std::string> dir;
};

TEST(CommandLine, OptionsInEverySpelling) {
  using enum CommandLine::Action;
  const std::vector<GoodCase> cases = {
      {{}, Run, false, std::nullopt},
      {{"--fullscreen"}, Run, true, std::nullopt},
      {{"--dir", "/tmp/a b"}, Run, false, "/tmp/a b"},
      {{"--dir=/tmp/x=y"}, Run, false, "/tmp/x=y"},             // only the first "=" splits
      {{"--dir", "--fullscreen"}, Run, false, "--fullscreen"},  // the value is taken as it is
      {{"--fullscreen", "--dir", "a", "--dir", "b"}, Run, true, "b"},  // the last one counts
      {{"--help"}, ShowHelp, false, std::nullopt},
      {{"-h", "--bogus"}, ShowHelp, false, std::nullopt},  // nothing after help is looked at
      {{"--version"}, ShowVersion, false, std::nullopt},
      {{"--version", "--help"}, ShowVersion, false, std::nullopt},
  };
  for (const GoodCase& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const CommandLine commandLine = parseCommandLine(c.arguments);
    EXPECT_EQ(commandLine.action, c.action);
    EXPECT_EQ(commandLine.fullScreen, c.fullScreen);
    EXPECT_EQ(commandLine.dir, c.dir);
  }
}

TEST(CommandLine, BadCommandLinesAreErrors) {
  const std::vector<Arguments> cases = {
      {"--frobnicate"},
      {"-f"},
      {"--full"},
      {"--dir"},
      {"--fullscreen", "--dir"},
      {"--dir="},
      {"--dir", ""},
      {"--fullscreen=yes"},
      {"--help=me"},
      {"--version=2"},
      {"somewhere"},
      {"-"},
      {"--bogus", "--help"},  // an error before help is still an error
  };
  for (const Arguments& arguments : cases) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    EXPECT_THROW(parseCommandLine(arguments), CommandLineError);
  }
}

TEST(CommandLine, UsageListsEveryOptionAndExitStatus) {
  const std::string usage = usageText();
  for (const char* option : {"--fullscreen", "--dir DIR", "--help", "--version"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  for (const char* status : {"0 ended normally", "1 the program could not", "2 a bad command"}) {
    EXPECT_NE(usage.find(status), std::string::npos) << status;
  }
  EXPECT_TRUE(usage.ends_with('\n'));
}

// The arguments of a font macro line (.B, .BR) run together, as groff prints them: .BR H " or " M
// reads "H or M".
std::string macroText(const std::string& line) {
  std::string text;
  bool quoted = false;
  for (char c : line.substr(line.find(' ') + 1)) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c != ' ' || quoted) {
      text += c;
    }
  }
  return text;
}

// The tag of each entry of the manual page's KEYS section: the line after each .TP.
std::vector<std::string> manualPageKeys() {
  std::ifstream page(std::string(TALVEX_SOURCE_DIR) + "/packaging/talvex.6.in");
  std::vector<std::string> keys;
  std::string line;
  bool inKeys = false;
  bool tagNext = false;
  while (std::getline(page, line)) {
    if (line.starts_with(".SH")) inKeys = line == ".SH KEYS";
    if (inKeys && tagNext) keys.push_back(macroText(line));
    tagNext = line == ".TP";
  }
  return keys;
}

TEST(CommandLine, UsageListsTheKeysAsTheManualPageDoes) {
  const std::vector<std::string> keys = manualPageKeys();
  ASSERT_EQ(keys.size(), 7u);
  const std::string usage = usageText();
  const size_t keysStart = usage.find("Keys:\n");
  ASSERT_NE(keysStart, std::string::npos);
  for (const std::string& key : keys) {
    EXPECT_NE(usage.find("\n  " + key + "  ", keysStart), std::string::npos) << key;
  }
}

TEST(CommandLine, VersionIsTheProjectVersion) {
  EXPECT_EQ(versionText(), std::string("talvex ") + TALVEX_EXPECTED_VERSION + "\n");
}

// Runs the command with a program that records how it was called, from a scratch folder.
class TalvexCommand : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::path(TALVEX_TEST_OUTPUT_DIR) / "app" / "command_line" / info->name();
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    startedIn_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override { fs::current_path(startedIn_); }

  int run(Arguments arguments) {
    return runTalvexCommand(arguments, out_, err_, [this](const CommandLine& commandLine) {
      ++programRuns_;
      ranIn_ = fs::current_path();
      ranFullScreen_ = commandLine.fullScreen;
      return programStatus_;
    });
  }

  fs::path folder_;
  fs::path startedIn_;
  std::ostringstream out_;
  std::ostringstream err_;
  int programStatus_ = EXIT_ENDED;
  int programRuns_ = 0;
  fs::path ranIn_;
  bool ranFullScreen_ = false;
};

TEST_F(TalvexCommand, HelpAndVersionGoToStandardOutputAndRunNothing) {
  EXPECT_EQ(run({"--help"}), 0);
  EXPECT_EQ(out_.str(), usageText());
  EXPECT_EQ(run({"--version"}), 0);
  EXPECT_EQ(out_.str(), usageText() + versionText());
  EXPECT_EQ(err_.str(), "");
  EXPECT_EQ(programRuns_, 0);
}

TEST_F(TalvexCommand, ABadCommandLinePrintsTheUsageToStandardErrorWithStatusTwo) {
  for (const Arguments& arguments : std::vector<Arguments>{{"--bogus"}, {"x"}, {"--dir"}}) {
    SCOPED_TRACE(testing::PrintToString(arguments));
    err_.str("");
    EXPECT_EQ(run(arguments), 2);
    EXPECT_TRUE(err_.str().starts_with("talvex: ")) << err_.str();
    EXPECT_TRUE(err_.str().ends_with(usageText())) << err_.str();
  }
  EXPECT_EQ(err_.str(), "talvex: --dir needs a folder\n" + usageText());
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(programRuns_, 0);
}

TEST_F(TalvexCommand, RunsInTheCurrentFolderWithoutDir) {
  programStatus_ = EXIT_COULD_NOT_RUN;  // whatever the program ends with is the exit status
  EXPECT_EQ(run({"--fullscreen"}), 1);
  EXPECT_EQ(programRuns_, 1);
  EXPECT_EQ(ranIn_, fs::current_path());
  EXPECT_EQ(ranIn_, fs::canonical(folder_));
  EXPECT_TRUE(ranFullScreen_);
}

TEST_F(TalvexCommand, RunsInTheDirFolder) {
  fs::create_directory(folder_ / "data");
  EXPECT_EQ(run({"--dir", "data"}), 0);  // a relative folder is taken from the current one
  EXPECT_EQ(programRuns_, 1);
  EXPECT_EQ(ranIn_, fs::canonical(folder_ / "data"));
  EXPECT_FALSE(ranFullScreen_);
  EXPECT_EQ(out_.str() + err_.str(), "");
}

TEST_F(TalvexCommand, RunsInAFolderNamedInAnyLanguage) {
  const std::string name = "\xC3\xA9pargne \xE5\x80\xBA\xE5\x8A\xA1";  // UTF-8, as arguments arrive
  const fs::path folder = fs::path(std::u8string(name.begin(), name.end()));
  fs::create_directory(folder_ / folder);
  EXPECT_EQ(run({"--dir", name}), 0) << err_.str();
  EXPECT_EQ(ranIn_.filename(), folder);
}

TEST_F(TalvexCommand, AFolderThatCannotBeEnteredIsABadCommandLine) {
  std::ofstream(folder_ / "a file") << "not a folder";
  for (const char* dir : {"missing", "a file"}) {
    SCOPED_TRACE(dir);
    err_.str("");
    EXPECT_EQ(run({"--dir", dir}), 2);
    EXPECT_TRUE(
        err_.str().starts_with(std::string("talvex: cannot run in the folder \"") + dir + "\": "))
        << err_.str();
    EXPECT_EQ(fs::current_path(), fs::canonical(folder_));
  }
  EXPECT_EQ(programRuns_, 0);
}

}  // namespace
}  // namespace talvex
