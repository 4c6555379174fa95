// The simulator's script reader. Properties: a script either reads, with its commands in line
// order, their moments never decreasing and never past the end, or fails with the number of one
// of its lines; a script that reads, written back in a plain form (one wait per step of time,
// `type` for printable keys, `key` for the others, the outputs as they were), reads as the same
// keys, outputs and end at the same moments; CR LF line ends read as LF ones; a complaint about a
// line is short and holds no control byte.
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/sim/script.h"
#include "app/sim/script_keys.h"
#include "fuzz_check.h"

namespace {

using talvex::CommandKind;
using talvex::KeyStroke;
using talvex::Script;

// What a script does, without the line numbers and the grouping of keys into commands.
struct Event {
  int64_t moment;
  CommandKind kind;
  KeyStroke key;
  std::string path;
  bool operator==(const Event&) const = default;
};

struct Played {
  std::vector<Event> events;
  int64_t end = 0;
  bool operator==(const Played&) const = default;
};

Played played(const Script& script) {
  Played result{{}, script.endMoment};
  for (const auto& command : script.commands) {
    if (command.kind == CommandKind::Keys) {
      for (const KeyStroke& key : command.keys) {
        result.events.push_back({command.moment, command.kind, key, {}});
      }
    } else {
      result.events.push_back({command.moment, command.kind, {}, command.path});
    }
  }
  return result;
}

const std::map<std::pair<uint8_t, uint8_t>, std::string>& keyNames() {
  static const auto names = [] {
    std::vector<std::string> all = {
        "Enter", "Esc", "Backspace", "Tab",  "Space", "Up",  "Down",      "Left",       "Right",
        "Home",  "End", "PgUp",      "PgDn", "Ins",   "Del", "Ctrl+Left", "Ctrl+Right", "Ctrl+End"};
    for (int f = 1; f <= 10; ++f) all.push_back("F" + std::to_string(f));
    for (char c = 'A'; c <= 'Z'; ++c) {
      all.push_back(std::string("Ctrl+") + c);
      all.push_back(std::string("Alt+") + c);
    }
    std::map<std::pair<uint8_t, uint8_t>, std::string> byStroke;
    for (const std::string& name : all) {
      const std::optional<KeyStroke> key = talvex::scriptKeyNamed(name);
      FUZZ_CHECK(key.has_value());
      byStroke.emplace(std::pair{key->character, key->scanCode}, name);
    }
    return byStroke;
  }();
  return names;
}

std::string waitLine(int64_t microseconds) {
  const std::string fraction = std::to_string(1'000'000 + microseconds % 1'000'000).substr(1);
  return "wait " + std::to_string(microseconds / 1'000'000) + "." + fraction + "\n";
}

std::string writtenBack(const Played& script) {
  std::string text = "# written back\n";
  int64_t moment = 0;
  for (const Event& event : script.events) {
    if (event.moment > moment) text += waitLine(event.moment - moment);
    moment = event.moment;
    if (event.kind != CommandKind::Keys) {
      const char* word = event.kind == CommandKind::Shot   ? "shot "
                         : event.kind == CommandKind::Dump ? "dump "
                                                           : "figures ";
      text += word + event.path + "\n";
    } else if (event.key.scanCode == 0 && event.key.character >= 32 && event.key.character <= 126) {
      text += "type ";
      text += static_cast<char>(event.key.character);
      text += "\n";
    } else {
      const auto name = keyNames().find({event.key.character, event.key.scanCode});
      FUZZ_CHECK(name != keyNames().end());  // every key a script can give has a name
      text += "key " + name->second + "\n";
    }
  }
  if (script.end > moment) text += waitLine(script.end - moment);
  return text;
}

struct Outcome {
  std::optional<Script> script;
  int errorLine = 0;
};

Outcome read(const std::string& text) {
  std::istringstream input(text);
  try {
    return {talvex::parseScript(input), 0};
  } catch (const talvex::ScriptError& error) {
    FUZZ_CHECK(isPrintableMessage(error.what()));
    return {std::nullopt, error.lineNumber()};
  }
}

int lineCount(const std::string& text) {
  std::istringstream input(text);
  std::string line;
  int count = 0;
  while (std::getline(input, line)) ++count;
  return count;
}

void checkScript(const std::string& text) {
  const Outcome outcome = read(text);
  if (!outcome.script) {
    FUZZ_CHECK(outcome.errorLine >= 1 && outcome.errorLine <= lineCount(text));
    return;
  }
  const Script& script = *outcome.script;
  FUZZ_CHECK(script.endMoment >= 0 && script.endMoment <= talvex::LONGEST_SCRIPT_MICROSECONDS);
  int64_t moment = 0;
  int line = 0;
  for (const auto& command : script.commands) {
    FUZZ_CHECK(command.moment >= moment && command.moment <= script.endMoment);
    FUZZ_CHECK(command.lineNumber > line && command.lineNumber <= lineCount(text));
    if (command.kind == CommandKind::Keys) FUZZ_CHECK(!command.keys.empty());
    if (command.kind != CommandKind::Keys) FUZZ_CHECK(!command.path.empty());
    moment = command.moment;
    line = command.lineNumber;
  }
  const Played original = played(script);
  // A CR at the end of a path would read as a CR LF line end once written back.
  for (const Event& event : original.events) {
    if (event.path.ends_with('\r')) return;
  }
  const Outcome again = read(writtenBack(original));
  FUZZ_CHECK(again.script.has_value());
  FUZZ_CHECK(played(*again.script) == original);
}

void checkLineEnds(const std::string& text) {
  if (text.find('\r') != std::string::npos) return;
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const Outcome plain = read(text);
  const Outcome dos = read(crlf);
  FUZZ_CHECK(plain.script.has_value() == dos.script.has_value());
  FUZZ_CHECK(plain.errorLine == dos.errorLine);
  if (plain.script) FUZZ_CHECK(played(*plain.script) == played(*dos.script));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  checkScript(text);
  checkLineEnds(text);
  return 0;
}
