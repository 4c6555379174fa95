// TALVEX on Windows: the program in its window, in --dir or else in %APPDATA%\TALVEX, which it
// makes on first start with the sample texts that lie beside it. What it has to say goes to the
// console it was started from, or into a message box where there is none.
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/data_folder.h"
#include "app/message_text.h"
#include "app/utf8_path.h"
#include "app/window_run.h"
#include "platform/window/windows/command_arguments.h"
#include "platform/window/windows/console_text.h"
#include "platform/window/windows/desktop_folders.h"

namespace {

// Enters the folder a program started from the desktop keeps its files in.
bool enteredDataFolder(std::ostream& err) {
  const auto appData = talvex::roamingAppDataFolder();
  if (!appData) {
    err << "talvex: Windows names no application data folder; start it with --dir FOLDER\n";
    return false;
  }
  const std::filesystem::path folder = *appData / "TALVEX";
  try {
    talvex::prepareDataFolder(folder, talvex::programFolder());
  } catch (const talvex::DataFolderError& error) {
    err << "talvex: " << error.what() << '\n';
    return false;
  }
  std::error_code folderError;
  std::filesystem::current_path(folder, folderError);
  if (folderError) {
    err << "talvex: cannot run in the folder \""
        << talvex::escapedForMessage(talvex::utf8Text(folder)) << "\": " << folderError.message()
        << '\n';
    return false;
  }
  return true;
}

int runFromDesktop(const talvex::CommandLine& commandLine, std::ostream& err) {
  if (!commandLine.dir && !enteredDataFolder(err)) return talvex::EXIT_COULD_NOT_RUN;
  return talvex::runInWindow(commandLine, err);
}

}  // namespace

int main() {
  const std::vector<std::string> words = talvex::commandArguments();
  const std::vector<std::string_view> arguments(words.begin(), words.end());
  std::ostringstream out;
  std::ostringstream err;
  const int status = talvex::runTalvexCommand(
      arguments, out, err,
      [&err](const talvex::CommandLine& commandLine) { return runFromDesktop(commandLine, err); });
  talvex::showText(out.str(), talvex::TextKind::Output);
  talvex::showText(err.str(), talvex::TextKind::Error);
  return status;
}
