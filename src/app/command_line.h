// The window program's command line: what it asks for, and the run from arguments to exit status.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace talvex {

// Exit statuses of talvex, as its usage and manual page list them.
constexpr int EXIT_ENDED = 0;             // ended normally: Q, the window closed, Ctrl+C
constexpr int EXIT_COULD_NOT_RUN = 1;     // no display, or a run error escaped the program
constexpr int EXIT_BAD_COMMAND_LINE = 2;  // also a --dir folder that cannot be entered

struct CommandLine {
  enum class Action { Run, ShowHelp, ShowVersion };
  Action action = Action::Run;
  bool fullScreen = false;
  std::optional<std::string> dir;  // the folder to run in; the current one when empty
};

// A command line talvex cannot follow; the message says what is wrong with it.
class CommandLineError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The options from the arguments after the program name: --help (-h), --version, --fullscreen,
// --dir DIR (or --dir=DIR). The first --help or --version decides the action. Throws
// CommandLineError for an unknown option, a missing or unwanted value, or any other argument.
CommandLine parseCommandLine(std::span<const std::string_view> arguments);

// The usage, with the options, the keys (as the manual page lists them) and the exit statuses,
// ending in a line end.
std::string usageText();
// "talvex VERSION", ending in a line end.
std::string versionText();

// Runs talvex from its arguments: prints the usage or the version to out, or enters the --dir
// folder and hands the command line to runProgram, whose status it returns. A bad command line
// prints a message and the usage to err and returns EXIT_BAD_COMMAND_LINE, as does a folder that
// cannot be entered (with a message only); runProgram is then never called.
int runTalvexCommand(std::span<const std::string_view> arguments, std::ostream& out,
                     std::ostream& err, const std::function<int(const CommandLine&)>& runProgram);

}  // namespace talvex
