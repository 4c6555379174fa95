/*
 * Turns the arguments into a CommandLine and then acts on it, ending in an exit status. The
 * arguments are read from left to right, each split at its "=" before its name is compared, and
 * the helpers throw CommandLineError for whatever does not fit. runTalvexCommand alone catches
 * that error and turns it into a message, the usage and a status. Help and version are answered
 * before the folder is touched, and the folder is entered before runProgram is called, so relative
 * file names used there resolve inside it.
 */
#include "app/command_line.h"

#include <filesystem>
#include <system_error>

#include "app/message_text.h"
#include "app/utf8_path.h"
#include "app/version.h"

namespace talvex {
namespace {

// Both members are views into the caller's argument text, so an Argument must not outlive it.
struct Argument {
  std::string_view name;
  std::optional<std::string_view> value;  // given after "="
};

// Only the first "=" divides, so "--dir=a=b" gives the name "--dir" and the value "a=b". "--dir="
// gives an empty value rather than none, which lets refuseValue turn down "--help=" as well.
Argument split(std::string_view argument) {
  const size_t equals = argument.find('=');
  if (equals == std::string_view::npos) return {argument, std::nullopt};
  return {argument.substr(0, equals), argument.substr(equals + 1)};
}

void refuseValue(const Argument& argument) {
  if (argument.value) throw CommandLineError(excerptForMessage(argument.name) + " takes no value");
}

// Moves index on when the folder is an argument of its own, so that the loop in parseCommandLine
// does not read it again as an option. The next argument is taken whatever it looks like: "--dir
// --help" names a folder called "--help".
std::string takeDir(const Argument& argument, std::span<const std::string_view> arguments,
                    size_t& index) {
  std::string_view value;
  if (argument.value) {
    value = *argument.value;
  } else if (index + 1 < arguments.size()) {
    value = arguments[++index];
  } else {
    throw CommandLineError("--dir needs a folder");
  }
  // Catches both "--dir=" and an empty argument after "--dir".
  if (value.empty()) throw CommandLineError("--dir needs a folder");
  return std::string(value);
}

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> arguments) {
  CommandLine commandLine;
  for (size_t index = 0; index < arguments.size(); ++index) {
    const Argument argument = split(arguments[index]);
    if (argument.name == "--help" || argument.name == "-h") {
      refuseValue(argument);
      // Returning here leaves the later arguments unread: "--help --bogus" shows the usage, while
      // "--bogus --help" is an error.
      commandLine.action = CommandLine::Action::ShowHelp;
      return commandLine;
    }
    if (argument.name == "--version") {
      refuseValue(argument);
      commandLine.action = CommandLine::Action::ShowVersion;
      return commandLine;
    }
    if (argument.name == "--fullscreen") {
      refuseValue(argument);
      commandLine.fullScreen = true;
    } else if (argument.name == "--dir") {
      // A repeated --dir replaces the earlier one, so the last folder counts.
      commandLine.dir = takeDir(argument, arguments, index);
    } else if (argument.name.starts_with("-")) {
      // Must come after the known names, which start with "-" too. A lone "-" also ends up here.
      throw CommandLineError("unknown option " + excerptForMessage(argument.name));
    } else {
      // Quotes the whole argument, not just the part before "=". An empty argument comes here too
      // and is shown as a pair of quotes.
      throw CommandLineError("no arguments besides the options, please: " +
                             quotedForMessage(arguments[index]));
    }
  }
  return commandLine;
}

std::string usageText() {
  return "usage: talvex [--fullscreen] [--dir DIR]\n"
         "       talvex --help | --version\n"
         "  The national debt clock in a window. It reads and writes TALVEXIN.DAT and reads\n"
         "  pork.txt and S&L.txt in the current folder.\n"
         "  --fullscreen  start full screen (F11 or Alt+Enter switches)\n"
         "  --dir DIR     run in the folder DIR instead of the current one\n"
         "  --help        print this usage\n"
         "  --version     print the version\n"
         "Keys:\n"
         "  H or M            the help menu; the key pressed there is carried out\n"
         "  P, S              page through pork.txt or S&L.txt (any key: next page,\n"
         "                    B: back, R: return)\n"
         "  T                 the homes scene (it also comes by itself after every second\n"
         "                    full frame of cars)\n"
         "  B                 the background screen; B there shows the page of background\n"
         "                    data\n"
         "  U                 enter new base figures; Y saves them to TALVEXIN.DAT\n"
         "  Q                 end the program; so do closing the window and Ctrl+C in the\n"
         "                    terminal\n"
         "  F11 or Alt+Enter  switch full screen on and off\n"
         "Exit status: 0 ended normally (Q, the window closed, Ctrl+C); 1 the program could not\n"
         "  run (no display, or a run error escaped it); 2 a bad command line, or a --dir folder\n"
         "  that cannot be entered.\n";
}

std::string versionText() {
  return std::string("talvex ") + TALVEX_VERSION + "\n";
}

int runTalvexCommand(std::span<const std::string_view> arguments, std::ostream& out,
                     std::ostream& err, const std::function<int(const CommandLine&)>& runProgram) {
  CommandLine commandLine;
  try {
    commandLine = parseCommandLine(arguments);
  } catch (const CommandLineError& error) {
    err << "talvex: " << error.what() << '\n' << usageText();
    return EXIT_BAD_COMMAND_LINE;
  }
  switch (commandLine.action) {
    case CommandLine::Action::ShowHelp:
      out << usageText();
      return EXIT_ENDED;
    case CommandLine::Action::ShowVersion:
      out << versionText();
      return EXIT_ENDED;
    case CommandLine::Action::Run:
      break;
  }
  // With --help or --version this point is not reached, so a folder named beside them is never
  // checked.
  if (commandLine.dir) {
    std::error_code folderError;
    // Changes the working directory of the whole process. Given an error_code, the call reports a
    // folder it cannot enter there instead of throwing.
    std::filesystem::current_path(pathFromUtf8(*commandLine.dir), folderError);
    if (folderError) {
      err << "talvex: cannot run in the folder \"" << escapedForMessage(*commandLine.dir)
          << "\": " << folderError.message() << '\n';
      return EXIT_BAD_COMMAND_LINE;
    }
  }
  return runProgram(commandLine);
}

}  // namespace talvex
