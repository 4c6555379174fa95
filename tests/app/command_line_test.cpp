#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "clock/commands.h"

namespace talvex {
namespace {

namespace fs = std::filesystem;
using Arguments = std::vector<std::string_view>;

// One command line that parses, with the results expected of it; dir stays without a value unless
// --dir is given.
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
  // Shortened options, values for options that take none, an empty folder name and bare words are
  // all refused. The last case is the counterpart of "-h", "--bogus" above: whichever of the two
  // comes first decides.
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
  // Each number is looked for together with its words, so two statuses that changed places would
  // be noticed.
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
  // The text after the first space is taken, which skips the macro name. In a line without a
  // space, npos + 1 wraps to 0 and the whole line is used. Spaces count only between quotes;
  // elsewhere they merely separate arguments.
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
  // A page that cannot be opened gives no lines and thus an empty list, which the count in the
  // test below catches.
  std::ifstream page(std::string(TALVEX_SOURCE_DIR) + "/packaging/talvex.6.in");
  std::vector<std::string> keys;
  std::string line;
  bool inKeys = false;
  bool tagNext = false;
  while (std::getline(page, line)) {
    if (line.starts_with(".SH")) inKeys = line == ".SH KEYS";
    // Here tagNext still tells about the line before. Were it set first, the .TP line itself would
    // be collected instead of the tag after it.
    if (inKeys && tagNext) keys.push_back(macroText(line));
    tagNext = line == ".TP";
  }
  return keys;
}

// The tag of each entry of the usage's key list: the words before the gap of each line that is
// no continuation.
std::vector<std::string> usageKeys() {
  const std::string usage = usageText();
  const size_t start = usage.find("Keys:\n");
  const size_t end = usage.find("\nExit status:");
  std::vector<std::string> keys;
  if (start == std::string::npos || end == std::string::npos) return keys;
  std::istringstream lines(usage.substr(start, end - start));
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.starts_with("  ") || line[2] == ' ') continue;
    keys.push_back(line.substr(2, line.find("  ", 2) - 2));
  }
  return keys;
}

// The first cell of each row of the README's key table.
std::vector<std::string> readmeKeys() {
  std::ifstream readme(std::string(TALVEX_SOURCE_DIR) + "/README.md");
  std::vector<std::string> keys;
  std::string line;
  bool inTable = false;
  while (std::getline(readme, line)) {
    if (line == "| Key | What it does |") {
      inTable = true;
    } else if (inTable && !line.starts_with("|")) {
      break;
    } else if (inTable && !line.starts_with("|---")) {
      keys.push_back(line.substr(2, line.find(" |", 1) - 2));
    }
  }
  return keys;
}

// The keys a list's tags name: "H or M" and "P, S" name two each.
std::set<std::string> keysNamed(const std::vector<std::string>& tags) {
  std::set<std::string> keys;
  for (std::string tag : tags) {
    for (const std::string separator : {" or ", ", "}) {
      for (size_t at; (at = tag.find(separator)) != std::string::npos;)
        tag.replace(at, separator.size(), " ");
    }
    std::istringstream words(tag);
    for (std::string word; words >> word;) keys.insert(word);
  }
  return keys;
}

// The command keys as the table holds them, each letter once, in capitals.
std::set<std::string> commandTableKeys() {
  std::set<std::string> keys;
  for (const Command& command : commands()) {
    for (char key : command.keys) {
      if (std::isupper(static_cast<unsigned char>(key))) keys.insert(std::string(1, key));
    }
  }
  return keys;
}

// Besides the commands, the lists name the keys the window itself takes.
const std::set<std::string> WINDOW_KEYS = {"F11", "Alt+Enter"};

// The usage, the manual page and the README list the keys of the command table and the window's
// own, each of them: a key missing from one of them, or one that is no command, fails.
TEST(CommandLine, TheUsageTheManualPageAndTheReadmeListTheTablesKeys) {
  std::set<std::string> expected = commandTableKeys();
  ASSERT_FALSE(expected.empty());
  expected.insert(WINDOW_KEYS.begin(), WINDOW_KEYS.end());
  const std::vector<std::pair<std::string, std::vector<std::string>>> lists = {
      {"talvex --help", usageKeys()},
      {"packaging/talvex.6.in", manualPageKeys()},
      {"README.md", readmeKeys()},
  };
  for (const auto& [where, tags] : lists) {
    SCOPED_TRACE(where);
    const std::set<std::string> listed = keysNamed(tags);
    for (const std::string& key : expected) EXPECT_TRUE(listed.contains(key)) << key << " missing";
    for (const std::string& key : listed) {
      EXPECT_TRUE(expected.contains(key)) << key << " is listed but is no command";
    }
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
    // Whatever an earlier run left is removed first, so that a test finds only what it creates
    // itself.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // Has to be noted before the change of folder, or TearDown could not find the way back.
    startedIn_ = fs::current_path();
    fs::current_path(folder_);
  }
  void TearDown() override { fs::current_path(startedIn_); }

  int run(Arguments arguments) {
    // The callback notes the folder and the screen mode at the moment it is called, and returns
    // programStatus_ for the command to pass on. Output gathers in out_ and err_ over all the
    // calls a test makes.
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
    // Emptied for each case, so that the start and end belong to one message. After the loop err_
    // holds the message of the last case, "--dir" without a folder.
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
  // The system reports the current folder with symbolic links resolved, so the scratch folder is
  // resolved too before the two are compared.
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
  // One name has nothing under it, the other is a regular file. The process must stay in the
  // scratch folder after each, also because the next relative name is looked up from there.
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

// The first line of what a bad command line printed, and whether all of it is free of control
// bytes but its line ends: a name given on the command line must not reach the terminal raw.
TEST_F(TalvexCommand, NamesFromTheCommandLineReachTheTerminalEscaped) {
  struct HostileCase {
    Arguments arguments;
    std::string firstLine;
  };
  const std::vector<HostileCase> cases = {
      {{"--dir", "/x/\x1b]2;PWNED\a\x1b[2J"},
       "talvex: cannot run in the folder \"/x/\\x1B]2;PWNED\\x07\\x1B[2J\": "},
      {{"--dir=/x\ny\r\t\x7f\xc2\x9b"},
       "talvex: cannot run in the folder \"/x\\ny\\r\\t\\x7F\\u009B\": "},
      {{"--\x1b[2J"}, "talvex: unknown option --\\x1B[2J\n"},
      {{"--help\x1b=1"}, "talvex: unknown option --help\\x1B\n"},
      {{"\x1b]2;x\a"}, "talvex: no arguments besides the options, please: \"\\x1B]2;x\\x07\"\n"},
  };
  for (const HostileCase& hostile : cases) {
    SCOPED_TRACE(testing::PrintToString(hostile.arguments));
    err_.str("");
    EXPECT_EQ(run(hostile.arguments), EXIT_BAD_COMMAND_LINE);
    const std::string said = err_.str();
    EXPECT_TRUE(said.starts_with(hostile.firstLine)) << said;
    for (const char byte : said) {
      const auto code = static_cast<unsigned char>(byte);
      EXPECT_TRUE(byte == '\n' || (code >= 0x20 && code != 0x7F && code < 0x80)) << said;
    }
  }
  EXPECT_EQ(programRuns_, 0);
}

}  // namespace
}  // namespace talvex
