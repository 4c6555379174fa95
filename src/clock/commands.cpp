#include "clock/commands.h"

#include <array>
#include <string_view>

#include "clock/main_screen.h"
#include "display/text_output.h"
#include "pictures/homes_scene.h"
#include "pictures/screen_parts.h"
#include "screens/background_screen.h"
#include "screens/help_menu.h"
#include "screens/text_pager.h"
#include "screens/update_dialog.h"

namespace talvex {
namespace {

enum class Afterwards { Restart, RedrawAndDispatchAgain, Quit };

using Screen = void (*)(Program& program);

void pagePorkFile(Program& program) {
  pageTextFile(program, PORK_PAGER);
}
void pageSavingsAndLoanFile(Program& program) {
  pageTextFile(program, SAVINGS_AND_LOAN_PAGER);
}

struct Command {
  std::string_view keys;  // each character is one key that starts the command
  // The screen the command opens; nothing for Q.
  Screen run;
  Afterwards afterwards;
};

// Flips between the automobiles and the homes scene. The scene hands the automobiles back, so
// in the loop this always shows the homes and then starts a new automobile frame.
void toggleAnimation(Program& program) {
  DebtFigures& figures = program.figures;
  figures.autoMode = figures.autoMode != 0 ? 0 : 1;
  if (figures.autoMode == 0) showHomesScene(program);
  if (figures.autoMode == 1) {
    startNewCarFrame(program);
    drawInfoFrame(program);
    drawAnimationFrame(program);
    printAnimationTitle(program);
  }
}

// The background screen leaves its text behind; the whole screen is cleared before the restart.
void showBackgroundAndClear(Program& program) {
  showBackgroundScreen(program);
  clearScreen(program.display);
}

const std::array<Command, 7> COMMANDS = {{
    {"Qq", nullptr, Afterwards::Quit},
    {"HhMm", showHelpMenu, Afterwards::RedrawAndDispatchAgain},
    {"Pp", pagePorkFile, Afterwards::Restart},
    {"Ss", pageSavingsAndLoanFile, Afterwards::Restart},
    {"Bb", showBackgroundAndClear, Afterwards::Restart},
    {"Tt", toggleAnimation, Afterwards::Restart},
    {"Uu", runUpdateDialog, Afterwards::Restart},
}};

const Command* commandFor(const std::string& key) {
  if (key.size() != 1) return nullptr;
  for (const Command& command : COMMANDS) {
    if (command.keys.find(key.front()) != std::string_view::npos) return &command;
  }
  return nullptr;
}

}  // namespace

std::optional<ClockExit> dispatchKey(Program& program) {
  for (;;) {
    const Command* command = commandFor(program.figures.key);
    if (command == nullptr) {
      program.figures.key.clear();
      return std::nullopt;
    }
    if (command->run != nullptr) command->run(program);
    switch (command->afterwards) {
      case Afterwards::Quit:
        return ClockExit::Quit;
      case Afterwards::Restart:
        return ClockExit::Restart;
      case Afterwards::RedrawAndDispatchAgain:
        redrawAfterHelp(program);
        break;
    }
  }
}

}  // namespace talvex
