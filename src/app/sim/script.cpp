/*
 * Reads a script line by line into a list of commands, each stamped with the virtual moment at
 * which it is due. A wait adds no command: it only moves script.endMoment on, and the commands
 * after it take that value, so they are stored in order of time and a wait at the end lengthens
 * the run. A fresh LineReader handles each line, so the Script is all that carries over between
 * lines. The first line that cannot be followed throws ScriptError with its number and ends the
 * parsing.
 */
#include "app/sim/script.h"

#include <cstdio>

#include "app/message_text.h"
#include "app/sim/script_keys.h"

namespace talvex {
namespace {

constexpr std::string_view BLANKS = " \t";

// The result is a view into text itself, which LineReader::read relies on to find where the
// content starts within the line.
std::string_view trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(BLANKS);
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(BLANKS);
  return text.substr(first, last - first + 1);
}

std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> found;
  size_t position = 0;
  while ((position = text.find_first_not_of(BLANKS, position)) != std::string_view::npos) {
    // The last word has no blank after it; the minimum then turns npos into the end of the text.
    const size_t end = std::min(text.find_first_of(BLANKS, position), text.size());
    found.push_back(text.substr(position, end - position));
    position = end;
  }
  return found;
}

// A longer name is refused when the script is read: no system could write it anyway.
constexpr std::size_t LONGEST_OUTPUT_PATH = 4095;

std::string quoted(std::string_view text) {
  return quotedForMessage(text);
}

// One script line being read: the moment reached so far and where its command goes.
class LineReader {
 public:
  // Keeps a reference, so the script must outlive the reader.
  LineReader(Script& script, int lineNumber) : script_(script), lineNumber_(lineNumber) {}

  void read(std::string_view line) {
    const std::string_view content = trimmed(line);
    // A '#' starts a comment only as the first character that is not blank; in "shot a#b.png" it
    // belongs to the name. Empty content has to leave here, before its data pointer is used below.
    if (content.empty() || content.front() == '#') return;
    const size_t wordEnd = std::min(content.find_first_of(BLANKS), content.size());
    const std::string_view command = content.substr(0, wordEnd);
    // `type` takes the rest of the original line after one separating blank, trailing blanks
    // included, so only the leading blanks are cut before it.
    const std::string_view lineFromCommand = line.substr(content.data() - line.data());
    const std::string_view rest = content.substr(wordEnd);
    if (command == "wait") return readWait(rest);
    // For the line "  type a b " this passes " a b ", and the keys are a, blank, b, blank.
    if (command == "type") return readType(lineFromCommand.substr(command.size()));
    if (command == "key") return readKeys(rest);
    if (command == "shot") return readOutput(CommandKind::Shot, command, rest);
    if (command == "dump") return readOutput(CommandKind::Dump, command, rest);
    if (command == "figures") return readOutput(CommandKind::Figures, command, rest);
    fail("unknown command " + quoted(command));
  }

 private:
  [[noreturn]] void fail(const std::string& message) const {
    throw ScriptError(lineNumber_, message);
  }

  void readWait(std::string_view rest) {
    const std::vector<std::string_view> arguments = words(rest);
    if (arguments.size() != 1) fail("wait needs one number of seconds, like 2.5");
    const std::optional<int64_t> microseconds = parseWaitMicroseconds(arguments[0]);
    if (!microseconds)
      fail("wait needs a number of seconds, like 2.5, not " + quoted(arguments[0]));
    // Written as a subtraction so that the sum is never formed beyond the limit. Waits that reach
    // the limit exactly are accepted.
    if (*microseconds > LONGEST_SCRIPT_MICROSECONDS - script_.endMoment) {
      fail("the waits add up to more than 1000000000 seconds");
    }
    script_.endMoment += *microseconds;
  }

  void readType(std::string_view afterCommand) {
    // The separating blank is counted, so at least two characters are needed: "type" with one
    // blank after it has no text, with two it types a blank.
    if (afterCommand.size() < 2) fail("type needs text");
    ScriptCommand command = commandOf(CommandKind::Keys);
    command.keys.reserve(afterCommand.size() - 1);
    for (char typed : afterCommand.substr(1)) {
      // A plain char may be signed; without the cast a byte above 127 could appear as a negative
      // number in the message.
      const auto code = static_cast<unsigned char>(typed);
      // Printable ASCII only: a byte of a multi-byte character or a control code is no single
      // key on the keyboard (control keys have names for `key`).
      if (code < 32 || code > 126) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", code);
        fail(std::string("type takes printable ASCII only, not the byte ") + hex +
             " (control keys are named with key)");
      }
      command.keys.push_back(KeyStroke{code, 0});
    }
    script_.commands.push_back(std::move(command));
  }

  void readKeys(std::string_view rest) {
    const std::vector<std::string_view> names = words(rest);
    if (names.empty()) fail("key needs at least one key name");
    ScriptCommand command = commandOf(CommandKind::Keys);
    // All keys of the line share one command and one moment. An unknown name throws before the
    // command is added, so nothing of such a line is stored.
    for (std::string_view name : names) {
      const std::optional<KeyStroke> key = scriptKeyNamed(name);
      if (!key) fail("unknown key " + quoted(name));
      command.keys.push_back(*key);
    }
    script_.commands.push_back(std::move(command));
  }

  void readOutput(CommandKind kind, std::string_view name, std::string_view rest) {
    // Only the outer blanks are cut, so "shot my file.png" names the file "my file.png".
    const std::string_view path = trimmed(rest);
    if (path.empty()) fail(std::string(name) + " needs a file name");
    if (path.size() > LONGEST_OUTPUT_PATH) {
      fail(std::string(name) + " needs a file name of at most " +
           std::to_string(LONGEST_OUTPUT_PATH) + " bytes, not one of " +
           std::to_string(path.size()));
    }
    ScriptCommand command = commandOf(kind);
    command.path = path;
    script_.commands.push_back(std::move(command));
  }

  ScriptCommand commandOf(CommandKind kind) const {
    ScriptCommand command;
    command.kind = kind;
    // The waits read so far decide the moment: after "wait 2" and "wait 0.5" it is 2500000
    // microseconds.
    command.moment = script_.endMoment;
    command.lineNumber = lineNumber_;
    return command;
  }

  Script& script_;
  int lineNumber_;
};

}  // namespace

// Works in whole numbers, so no binary fraction can shift a moment: "2.5" gives 2 seconds plus 5 *
// 100000 microseconds, 2500000 in all. ".5" and "2." are accepted, but "." alone, a sign, an
// exponent or a second point gives nullopt.
std::optional<int64_t> parseWaitMicroseconds(std::string_view text) {
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (whole.empty() && fraction.empty()) return std::nullopt;
  constexpr int64_t LONGEST_SECONDS = LONGEST_SCRIPT_MICROSECONDS / MICROSECONDS_PER_SECOND;
  int64_t seconds = 0;
  for (char digit : whole) {
    if (digit < '0' || digit > '9') return std::nullopt;
    seconds = seconds * 10 + (digit - '0');
    // Checked after each digit, so that a long run of digits is refused before seconds can
    // overflow.
    if (seconds > LONGEST_SECONDS) return std::nullopt;
  }
  int64_t microseconds = 0;
  int64_t scale = MICROSECONDS_PER_SECOND;
  bool roundUp = false;
  for (size_t i = 0; i < fraction.size(); ++i) {
    const char digit = fraction[i];
    if (digit < '0' || digit > '9') return std::nullopt;
    scale /= 10;
    if (i < 6) microseconds += (digit - '0') * scale;
    // The seventh digit alone decides the rounding: "0.0000005" becomes 1 microsecond and
    // "0.00000049" becomes 0. Later digits change nothing but must still be digits.
    if (i == 6) roundUp = digit >= '5';
  }
  const int64_t total = seconds * MICROSECONDS_PER_SECOND + microseconds + (roundUp ? 1 : 0);
  // Needed besides the check on the seconds, because a whole part exactly at the limit may still
  // have a fraction.
  if (total > LONGEST_SCRIPT_MICROSECONDS) return std::nullopt;
  return total;
}

Script parseScript(std::istream& input) {
  Script script;
  std::string line;
  for (int lineNumber = 1; std::getline(input, line); ++lineNumber) {
    // A file with CR LF line ends leaves the CR on the line. It is not one of BLANKS, so it would
    // otherwise stick to the last word or be refused by type.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    LineReader(script, lineNumber).read(line);
  }
  return script;
}

}  // namespace talvex
