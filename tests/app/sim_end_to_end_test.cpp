// The talvex-sim binary run as a user runs it, in a folder of its own per test.
#ifdef TALVEX_SIM_PATH

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/clock_oracle.h"
#include "support/surface_compare.h"

namespace talvex {
namespace {

namespace fs = std::filesystem;

// Reads the file's bytes unchanged. A file that can't be opened gives an empty string, because the
// stream iterator then equals the end at once.
std::string fileText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The temporary stream is closed at the end of the statement, so the text is in the file before a
// later command reads it. An existing file is replaced.
void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The JSON text of each field of a figures file (one field per line, as the simulator writes it).
std::map<std::string, std::string> figuresIn(const fs::path& path) {
  std::map<std::string, std::string> fields;
  std::istringstream lines(fileText(path));
  std::string line;
  while (std::getline(lines, line)) {
    // Finds the quote that closes the field's name. In a line holding "date": "03-10-1993", the
    // value starts three characters after it, past the quote, the colon and the space.
    const size_t colon = line.find("\": ");
    // Passes over lines that hold no field, such as the braces around the object.
    if (!line.starts_with("  \"") || colon == std::string::npos) continue;
    std::string value = line.substr(colon + 3);
    // Only the comma between fields is removed. A string value keeps its JSON quotes, so the tests
    // expect them too.
    if (value.ends_with(',')) value.pop_back();
    // The name starts at index 3, after two spaces and the opening quote, so its length is colon -
    // 3.
    fields[line.substr(3, colon - 3)] = value;
  }
  return fields;
}

struct SimRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

class SimEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    folder_ = fs::path(TALVEX_TEST_OUTPUT_DIR) / "app" / "sim" / info->name();
    // Clears what an earlier run left, so that a stale output can't satisfy a check that a file
    // exists or break one that it doesn't. The folder is kept after the test for inspection.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }

  // Runs talvex-sim in the test's folder with the given arguments (shell words, already quoted
  // where needed) and standard input.
  SimRun run(const std::string& arguments, const std::string& input = "") {
    writeFile(folder_ / "stdin.txt", input);
    // The cd comes first, so the redirections and relative paths in the arguments refer to the
    // test's folder. With &&, the simulator doesn't start if the cd fails.
    const std::string command = "cd '" + folder_.string() + "' && '" TALVEX_SIM_PATH "' " +
                                arguments + " < stdin.txt > stdout.txt 2> stderr.txt";
    const int status = std::system(command.c_str());
    SimRun result;
    // std::system returns a wait status, not an exit code. WEXITSTATUS is valid only when
    // WIFEXITED holds; otherwise -1 is stored, which equals none of the codes the tests expect.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = fileText(folder_ / "stdout.txt");
    result.err = fileText(folder_ / "stderr.txt");
    return result;
  }

  // The options go before the script's name. A second call in the same test overwrites script.txt
  // but leaves the outputs of the first in place.
  SimRun runScript(const std::string& script, const std::string& options = "") {
    writeFile(folder_ / "script.txt", script);
    return run(options + " script.txt");
  }

  fs::path folder_;
};

// The facts of a 640 x 480 PNG with a palette, from its header chunk.
struct PngHeader {
  uint32_t width = 0;
  uint32_t height = 0;
  int colourType = -1;
};

// Reads fixed offsets: an 8-byte signature, the chunk's length, its type at 12, then width at 16,
// height at 20 and colour type at 25, hence the minimum of 26 bytes. Anything else gives the
// default header, whose width of 0 fails the tests' checks.
PngHeader pngHeaderOf(const fs::path& path) {
  const std::string bytes = fileText(path);
  PngHeader header;
  if (bytes.size() < 26 || bytes.compare(1, 3, "PNG") != 0 || bytes.compare(12, 4, "IHDR") != 0) {
    return header;
  }
  const auto bigEndian = [&](size_t at) {
    uint32_t value = 0;
    // The cast keeps a byte of 0x80 or more from being sign-extended where char is signed. A width
    // of 640 is 00 00 02 80, so its last byte would otherwise set all the upper bits.
    for (size_t i = at; i < at + 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[i]);
    return value;
  };
  header.width = bigEndian(16);
  header.height = bigEndian(20);
  header.colourType = static_cast<uint8_t>(bytes[25]);
  return header;
}

TEST_F(SimEndToEnd, AScriptThatEndsLeavesItsPicturesAndFigures) {
  const SimRun result = runScript(
      "# the main screen after two seconds\n"
      "wait 2\n"
      "shot main.png\n"
      "dump main.dump\n"
      "figures main.json\n");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "script finished\n");
  EXPECT_EQ(result.err, "");

  const PngHeader header = pngHeaderOf(folder_ / "main.png");
  EXPECT_EQ(header.width, 640u);
  EXPECT_EQ(header.height, 480u);
  EXPECT_EQ(header.colourType, 3);  // indexed colour
  const std::string dump = fileText(folder_ / "main.dump");
  // 640 x 480 pixels at one byte each.
  ASSERT_EQ(dump.size(), 307'200u);
  // Taken at the same moment, the shot and the dump show the same surface, and it is drawn on.
  const std::vector<uint8_t> dumped(dump.begin(), dump.end());
  EXPECT_TRUE(surfaceMatchesPng(dumped, (folder_ / "main.png").string()));
  // Two blank pictures would match each other, so the surface must also have more than 1000 pixels
  // that aren't colour 0.
  EXPECT_GT(std::count_if(dumped.begin(), dumped.end(), [](uint8_t colour) { return colour != 0; }),
            1000);

  // No data file in the folder: the built-in figures.
  const auto figures = figuresIn(folder_ / "main.json");
  EXPECT_EQ(figures.at("date"), "\"03-10-1993\"");
  EXPECT_EQ(figures.at("timeOfDay"), "43201.9492");  // 12:00:02 is in the step shown as 43201.95
  EXPECT_EQ(std::strtod(figures.at("deficit").c_str(), nullptr), 483000000000.0);
  // Parsed as float, so that the text is rounded to the same precision as the float literal. The
  // deficit is compared as a double.
  EXPECT_EQ(std::strtof(figures.at("taxpayers").c_str(), nullptr), 112492216.0f);
  EXPECT_EQ(std::strtof(figures.at("population").c_str(), nullptr), 248709872.0f);
  EXPECT_EQ(std::strtod(figures.at("increment").c_str(), nullptr), testing::DEFAULT_INCREMENT);
}

TEST_F(SimEndToEnd, WhenTheProgramQuitsTheRestOfTheScriptOnlyWritesTheLastState) {
  const SimRun result = runScript(
      "wait 1\n"
      "type q\n"
      "wait 3600\n"
      "key Esc\n"
      "shot after.png\n"
      "figures after.json\n");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "ended by the program\n");
  EXPECT_EQ(pngHeaderOf(folder_ / "after.png").width, 640u);
  // The clock stopped soon after the q, not an hour later.
  const double timeOfDay =
      std::strtod(figuresIn(folder_ / "after.json").at("timeOfDay").c_str(), nullptr);
  // The clock starts at noon, 43200 s, and the q comes one second later. Had the wait of 3600 s
  // still run, the time would be past 46800.
  EXPECT_GT(timeOfDay, 43201.0);
  EXPECT_LT(timeOfDay, 43260.0);
}

// The simulator's keyboard buffer is the PC's: Q as the 15th waiting key ends the program, as the
// 16th it is lost and the run goes on to the script's end.
TEST_F(SimEndToEnd, AKeyTypedWhileFifteenWaitIsLost) {
  struct Case {
    std::string before;  // keys typed at the same moment as Q, none of them a command
    std::string ending;
  };
  const std::vector<Case> cases = {
      {std::string(14, 'x'), "ended by the program\n"},
      {std::string(15, 'x'), "script finished\n"},
      {std::string(20, 'x'), "script finished\n"},
  };
  for (const Case& c : cases) {
    const SimRun result = runScript("wait 1\ntype " + c.before + "q\nwait 2\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, c.ending) << c.before.size() << " keys before Q";
  }
}

TEST_F(SimEndToEnd, TheStartOptionsSetTheVirtualClock) {
  const SimRun result = runScript("wait 2.5\nfigures f.json\n",
                                  "--date 12-31-1993 --time 23:59:59.00 --quantum-ms 5");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  const auto figures = figuresIn(folder_ / "f.json");
  // The start is one second before midnight, so 2.5 s of waits end at 00:00:01.50 on the next day,
  // in the next year.
  EXPECT_EQ(figures.at("date"), "\"01-01-1994\"");
  EXPECT_EQ(figures.at("timeOfDay"), "1.48000002");  // 00:00:01.50 is in the step shown as 1.48
}

TEST_F(SimEndToEnd, TheProgramRunsInDirWhileOutputsLandWhereTheSimulatorStarted) {
  fs::create_directories(folder_ / "data");
  writeFile(folder_ / "data" / "TALVEXIN.DAT", "1000,2000,3000\r\n");
  const SimRun result = runScript("wait 1\nfigures f.json\n", "--dir data");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // Stops here if the file landed elsewhere, since the lookups with at() below would throw on an
  // empty map.
  ASSERT_TRUE(fs::exists(folder_ / "f.json"));
  const auto figures = figuresIn(folder_ / "f.json");
  EXPECT_EQ(std::strtod(figures.at("deficit").c_str(), nullptr), 1000.0);
  EXPECT_EQ(std::strtod(figures.at("debtAtYearStart").c_str(), nullptr), 2000.0);
  EXPECT_EQ(std::strtof(figures.at("taxpayers").c_str(), nullptr), 3000.0f);
}

TEST_F(SimEndToEnd, TheScriptMayComeFromStandardInput) {
  const SimRun result = run("-", "wait 0.5\nfigures s.json\n");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out, "script finished\n");
  EXPECT_EQ(figuresIn(folder_ / "s.json").at("timeOfDay"), "43200.4688");  // shown as 43200.47
}

TEST_F(SimEndToEnd, AMalformedLineIsReportedBeforeAnythingRuns) {
  const SimRun result = runScript("shot early.png\nwait 1\nkey Enter F11\n");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err, "talvex-sim: line 3: unknown key \"F11\"\n");
  EXPECT_EQ(result.out, "");
  EXPECT_FALSE(fs::exists(folder_ / "early.png"));
}

TEST_F(SimEndToEnd, BadCommandLinesAndUnreadableScriptsShowTheUsage) {
  writeFile(folder_ / "s.txt", "wait 1\n");
  for (const std::string arguments :
       {"", "--quantum-ms 0 s.txt", "--date 02-30-1993 s.txt", "--bogus s.txt", "s.txt s.txt",
        "missing.txt", ".", "--dir no-such-folder s.txt"}) {
    const SimRun result = run(arguments);
    EXPECT_EQ(result.exitCode, 2) << arguments;
    EXPECT_TRUE(result.err.starts_with("talvex-sim: ")) << result.err;
    EXPECT_NE(result.err.find("usage: talvex-sim"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "") << arguments;
  }
  const SimRun help = run("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(help.out.starts_with("usage: talvex-sim")) << help.out;
  EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
}

TEST_F(SimEndToEnd, VersionPrintsTheProjectVersion) {
  const SimRun version = run("--version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, std::string("talvex-sim ") + TALVEX_EXPECTED_VERSION + "\n");
  EXPECT_EQ(version.err, "");
}

TEST_F(SimEndToEnd, AnOutputThatCannotBeWrittenFailsTheRun) {
  const SimRun result = runScript("wait 0.1\nshot no-such-folder/x.png\nwait 10\n");
  // Exit code 1 marks a run that started and failed, apart from the 2 given to input refused
  // beforehand.
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(result.err.starts_with("talvex-sim: line 2: ")) << result.err;
  EXPECT_EQ(result.out, "");
}

// A 10 MB line, and one with a terminal's control sequences: the message quotes 80 characters of
// it, and no control byte reaches the terminal.
TEST_F(SimEndToEnd, AMessageQuotesAtMostEightyCharactersAndNoControlBytes) {
  const std::string huge(10 << 20, 'w');
  SimRun result = runScript("wait 1\n" + huge + "\n");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err, "talvex-sim: line 2: unknown command \"" + std::string(80, 'w') +
                            "\" (the first 80 of 10485760 characters)\n");
  result = runScript("key Enter \x1b]0;owned\x07\x1b[2J\n");
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_EQ(result.err, "talvex-sim: line 1: unknown key \"\\x1B]0;owned\\x07\\x1B[2J\"\n");
}

// The virtual clock shows the days from 1980 to 2099; a start or a script outside them is refused
// before anything runs, and the last day runs to its end.
TEST_F(SimEndToEnd, TheClockRunsFrom1980To2099) {
  writeFile(folder_ / "s.txt", "wait 1\nfigures s.json\n");
  for (const std::string arguments : {"--date 12-31-9999 s.txt", "--date 12-31-1979 s.txt"}) {
    const SimRun result = run(arguments);
    EXPECT_EQ(result.exitCode, 2) << arguments;
    EXPECT_TRUE(
        result.err.starts_with("talvex-sim: --date needs a day from 01-01-1980 to "
                               "12-31-2099, not "))
        << result.err;
  }
  // The wait of 1 s would end at 00:00:00.50 on 01-01-2100. Starting at 23:59:58.00 instead, it
  // ends at 23:59:59 and is allowed.
  const SimRun pastTheEnd = run("--date 12-31-2099 --time 23:59:59.50 s.txt");
  EXPECT_EQ(pastTheEnd.exitCode, 2);
  EXPECT_EQ(pastTheEnd.err,
            "talvex-sim: the script's waits carry the clock past 12-31-2099, the last day it can "
            "show\n");
  // Must be checked before the next run, which writes s.json itself.
  EXPECT_FALSE(fs::exists(folder_ / "s.json"));
  const SimRun lastDay = run("--date 12-31-2099 --time 23:59:58.00 s.txt");
  EXPECT_EQ(lastDay.exitCode, 0) << lastDay.err;
  EXPECT_EQ(figuresIn(folder_ / "s.json").at("date"), "\"12-31-2099\"");
  const SimRun help = run("--help");
  EXPECT_NE(help.out.find("Dates run from 01-01-1980 to 12-31-2099, the days a PC's clock can be"),
            std::string::npos)
      << help.out;
}

}  // namespace
}  // namespace talvex

#endif  // TALVEX_SIM_PATH
