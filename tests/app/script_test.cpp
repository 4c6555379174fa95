/*
 * Checks parseScript, which turns script text into commands stamped with a moment in microseconds,
 * and parseWaitMicroseconds, which reads one wait. Waits leave no command of their own: they add
 * up, each command takes the sum reached so far, and the total becomes endMoment. Good scripts are
 * compared with the expected commands, bad ones by the line number and message of the ScriptError
 * they throw.
 */
#include "app/sim/script.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace talvex {
namespace {

constexpr int64_t SECOND = 1'000'000;

Script parsed(const std::string& text) {
  std::istringstream input(text);
  return parseScript(input);
}

// Builds the keystrokes a type command should give: one per byte of the text, with the byte as
// character and scan code 0.
std::vector<KeyStroke> typed(std::string_view text) {
  std::vector<KeyStroke> keys;
  for (char c : text) keys.push_back(KeyStroke{static_cast<uint8_t>(c), 0});
  return keys;
}

void expectCommand(const ScriptCommand& command, CommandKind kind, int64_t moment, int lineNumber) {
  EXPECT_EQ(command.kind, kind) << "line " << lineNumber;
  EXPECT_EQ(command.moment, moment) << "line " << lineNumber;
  EXPECT_EQ(command.lineNumber, lineNumber);
}

TEST(Script, CommandsHappenAtTheMomentTheWaitsHaveReached) {
  const Script script = parsed(
      "# a scenario\n"
      "\n"
      "   \t\n"
      "wait 1.5\n"
      "type Hello, world  \n"
      "key Enter F1 Ctrl+Left\n"
      "shot out/main screen.png\n"
      "  wait .25\n"
      "dump\ta.dump\n"
      "figures f.json\n"
      "wait 0\n"
      "key Esc\n");
  ASSERT_EQ(script.commands.size(), 6u);
  expectCommand(script.commands[0], CommandKind::Keys, 1'500'000, 5);
  // The two trailing spaces are keys as well, since type keeps the end of its line.
  EXPECT_EQ(script.commands[0].keys, typed("Hello, world  "));
  expectCommand(script.commands[1], CommandKind::Keys, 1'500'000, 6);
  EXPECT_EQ(script.commands[1].keys, (std::vector<KeyStroke>{{13, 0}, {0, 59}, {0, 115}}));
  expectCommand(script.commands[2], CommandKind::Shot, 1'500'000, 7);
  EXPECT_EQ(script.commands[2].path, "out/main screen.png");
  // 1.5 s and 0.25 s of waits add up to 1'750'000. The later wait 0 changes nothing, so the
  // commands after it share this moment.
  expectCommand(script.commands[3], CommandKind::Dump, 1'750'000, 9);
  EXPECT_EQ(script.commands[3].path, "a.dump");
  expectCommand(script.commands[4], CommandKind::Figures, 1'750'000, 10);
  EXPECT_EQ(script.commands[4].path, "f.json");
  expectCommand(script.commands[5], CommandKind::Keys, 1'750'000, 12);
  EXPECT_EQ(script.commands[5].keys, (std::vector<KeyStroke>{{27, 0}}));
  EXPECT_EQ(script.endMoment, 1'750'000);
}

TEST(Script, AnEmptyScriptEndsAtTheStart) {
  const Script script = parsed("# nothing to do\n\n");
  EXPECT_TRUE(script.commands.empty());
  EXPECT_EQ(script.endMoment, 0);
}

TEST(Script, TypeTakesTheRestOfTheLineLiterally) {
  struct TypeCase {
    std::string line;
    std::string expected;
  };
  // One space or tab separates type from its text, so a second space is typed. Blanks before the
  // command are skipped, while a carriage return at the end of the line is dropped.
  const std::vector<TypeCase> cases = {
      {"type q", "q"},
      {"type  two spaces", " two spaces"},
      {"type #not a comment", "#not a comment"},
      {"type wait 5", "wait 5"},
      {"type \"quoted\\\"", "\"quoted\\\""},
      {"type\tx", "x"},
      {"   type 4.5e12 ", "4.5e12 "},
      {"type crlf\r", "crlf"},
  };
  for (const TypeCase& c : cases) {
    const Script script = parsed(c.line + "\n");
    ASSERT_EQ(script.commands.size(), 1u) << c.line;
    EXPECT_EQ(script.commands[0].keys, typed(c.expected)) << c.line;
  }
}

TEST(Script, LinesMayEndInCarriageReturnAndLineFeed) {
  const Script script = parsed("wait 2\r\nshot a.png\r\nwait 1\r\n");
  ASSERT_EQ(script.commands.size(), 1u);
  EXPECT_EQ(script.commands[0].path, "a.png");
  // The wait after the last command counts: the shot happens at 2 s, but the script ends at 3 s.
  EXPECT_EQ(script.endMoment, 3 * SECOND);
}

TEST(Script, WaitSecondsAreDecimalsRoundedToTheMicrosecond) {
  struct WaitCase {
    std::string_view text;
    std::optional<int64_t> expected;
  };
  // Half a microsecond rounds up: 1.2345675 s is 1'234'567.5 microseconds and becomes 1'234'568,
  // while 0.00000049 is below half of one and becomes 0. The longest wait is itself allowed and
  // one microsecond more is not. Signs, exponents and a point without digits are refused.
  const std::vector<WaitCase> cases = {
      {"2", 2 * SECOND},
      {"0", 0},
      {"0.25", 250'000},
      {".5", 500'000},
      {"3.", 3 * SECOND},
      {"0.000001", 1},
      {"0.0000005", 1},
      {"0.00000049", 0},
      {"1.2345675", 1'234'568},
      {"3600", 3600 * SECOND},
      {"1000000000", LONGEST_SCRIPT_MICROSECONDS},
      {"1000000000.000001", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {"1e3", std::nullopt},
      {"1,5", std::nullopt},
      {"1.2.3", std::nullopt},
      {"0x10", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  for (const WaitCase& c : cases) {
    EXPECT_EQ(parseWaitMicroseconds(c.text), c.expected) << '"' << c.text << '"';
  }
}

struct BadScript {
  std::string text;
  int lineNumber;
  std::string message;
};

TEST(Script, BadLinesAreReportedWithTheirNumbers) {
  const std::vector<BadScript> cases = {
      {"wait 1\nfrobnicate\n", 2, "unknown command \"frobnicate\""},
      {"Wait 1\n", 1, "unknown command \"Wait\""},
      {"key F11\n", 1, "unknown key \"F11\""},
      {"# keys\n\nkey Enter F11 Esc\n", 3, "unknown key \"F11\""},
      {"key enter\n", 1, "unknown key \"enter\""},
      {"key\n", 1, "key needs at least one key name"},
      {"key   \n", 1, "key needs at least one key name"},
      {"wait\n", 1, "wait needs one number of seconds, like 2.5"},
      {"wait 1 2\n", 1, "wait needs one number of seconds, like 2.5"},
      {"wait soon\n", 1, "wait needs a number of seconds, like 2.5, not \"soon\""},
      {"wait -1\n", 1, "wait needs a number of seconds, like 2.5, not \"-1\""},
      {"wait 999999999\nwait 2\n", 2, "the waits add up to more than 1000000000 seconds"},
      {"type\n", 1, "type needs text"},
      {"type \n", 1, "type needs text"},
      {"type caf\xc3\xa9\n", 1,
       "type takes printable ASCII only, not the byte 0xC3 (control keys are named with key)"},
      {"type a\x1b b\n", 1,
       "type takes printable ASCII only, not the byte 0x1B (control keys are named with key)"},
      {"shot\n", 1, "shot needs a file name"},
      {"dump   \n", 1, "dump needs a file name"},
      {"figures\n", 1, "figures needs a file name"},
      {"key F11\nfrobnicate\n", 1, "unknown key \"F11\""},
      // What a message quotes of a line: control bytes as escapes, at most 80 characters.
      {"frob\x1b[2Jnicate\n", 1, "unknown command \"frob\\x1B[2Jnicate\""},
      {"key Enter F1\x07\n", 1, "unknown key \"F1\\x07\""},
      {"wait 1\x08\n", 1, "wait needs a number of seconds, like 2.5, not \"1\\x08\""},
      {std::string(100'000, 'x') + "\n", 1,
       "unknown command \"" + std::string(80, 'x') + "\" (the first 80 of 100000 characters)"},
      {"key " + std::string(5000, 'F') + "\n", 1,
       "unknown key \"" + std::string(80, 'F') + "\" (the first 80 of 5000 characters)"},
      // Longer than any path a system takes.
      {"shot " + std::string(4096, 'p') + "\n", 1,
       "shot needs a file name of at most 4095 bytes, not one of 4096"},
  };
  for (const BadScript& c : cases) {
    try {
      parsed(c.text);
      // Reached only if parseScript threw nothing. Without it, a bad script that is accepted would
      // pass unnoticed.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ScriptError& error) {
      EXPECT_EQ(error.lineNumber(), c.lineNumber) << c.text;
      // The expected message is a std::string, so this compares the texts and not two pointers.
      EXPECT_EQ(error.what(), c.message) << c.text;
    }
  }
}

}  // namespace
}  // namespace talvex
