/*
 * Turns the arguments into an exit code by way of a checked script and one run. Options, script
 * text, script lines, end date and folder are dealt with in that order, and the first failure
 * among them returns before runSimulation is reached. Complaints go to err, while out gets the
 * usage for --help or the ending line of a run that succeeded.
 */
#include "app/sim/sim_command.h"

#include <filesystem>
#include <sstream>

#include "app/sim/message_text.h"
#include "app/sim/run_simulation.h"
#include "app/sim/script_source.h"
#include "app/sim/sim_options.h"
#include "numbers/run_error.h"
#include "platform/files/path_text.h"

namespace talvex {
namespace {

constexpr int EXIT_RUN_FAILED = 1;
constexpr int EXIT_BAD_INPUT = 2;

int usageFailure(std::ostream& err, const std::string& message) {
  err << "talvex-sim: " << message << '\n' << SIM_USAGE;
  return EXIT_BAD_INPUT;
}

std::optional<Script> readScript(const std::string& text, std::ostream& err) {
  std::istringstream input(text);
  try {
    return parseScript(input);
  } catch (const ScriptError& error) {
    err << "talvex-sim: line " << error.lineNumber() << ": " << error.what() << '\n';
    return std::nullopt;
  }
}

}  // namespace

int runSimCommand(std::span<const std::string_view> arguments, std::ostream& out,
                  std::ostream& err) {
  SimOptions options;
  try {
    options = parseSimOptions(arguments);
  } catch (const UsageError& error) {
    return usageFailure(err, error.what());
  }
  if (options.helpWanted) {
    out << SIM_USAGE;
    return 0;
  }
  const std::optional<std::string> text = readScriptSource(options.scriptPath);
  if (!text) {
    return usageFailure(err,
                        "cannot read the script \"" + escapedForMessage(options.scriptPath) + "\"");
  }
  std::optional<Script> script = readScript(*text, err);
  if (!script) return EXIT_BAD_INPUT;
  // The clock may run one quantum past the last wait before the program sees the end.
  const int64_t lastMoment = script->endMoment + options.start.quantumMicroseconds;
  // Starting at noon on 12-31-2099 with a 1 ms quantum, waits of 43,199.999 seconds make
  // lastMoment exactly 12 hours; that is midnight, dateAfter gives 01-01-2100 and the script is
  // refused.
  if (!withinSimDates(dateAfter(options.start, lastMoment))) {
    err << "talvex-sim: the script's waits carry the clock past 12-31-2099, the last day it "
           "can show\n";
    return EXIT_BAD_INPUT;
  }

  std::error_code folderError;
  // This has to come before the folder change, since current_path() still names the folder the
  // simulator was started in. The script was read earlier for the same reason: its path is
  // relative to that folder too.
  anchorOutputPaths(*script, std::filesystem::current_path());
  std::filesystem::current_path(pathOfText(options.dir), folderError);
  if (folderError) {
    return usageFailure(err, "cannot run in the folder \"" + escapedForMessage(options.dir) +
                                 "\": " + folderError.message());
  }

  SimulationResult result;
  try {
    // A RunError has its own handler so that its number reaches the message.
    result = runSimulation(*script, options.start);
  } catch (const RunError& error) {
    err << "talvex-sim: the program stopped on error " << error.number() << ", " << error.what()
        << '\n';
    return EXIT_RUN_FAILED;
  } catch (const std::exception& error) {
    err << "talvex-sim: the run failed: " << error.what() << '\n';
    return EXIT_RUN_FAILED;
  }
  // Checked before the ending line, so a failed output leaves out empty.
  if (result.outputFailure) {
    err << "talvex-sim: " << *result.outputFailure << '\n';
    return EXIT_RUN_FAILED;
  }
  out << endingLine(result.end) << '\n';
  return 0;
}

}  // namespace talvex
