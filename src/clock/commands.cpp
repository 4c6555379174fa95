#include "clock/commands.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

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

void pagePorkFile(Program& program) {
  pageTextFile(program, PORK_PAGER);
}
void pageSavingsAndLoanFile(Program& program) {
  pageTextFile(program, SAVINGS_AND_LOAN_PAGER);
}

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

void showCommandHelp(Program& program);

// A new command is one row here (the table sizes itself); its screen is a file of its own in
// screens/. In the help menu row 13 stays empty, between the pork and the savings-and-loan lines;
// M opens the menu as well, but only H is named.
const auto COMMANDS = std::to_array<Command>({
    {"HhMm",
     showCommandHelp,
     Afterwards::RedrawAndDispatchAgain,
     {11, "[H]elp - this Menu"},
     "Help"},
    {"Pp", pagePorkFile, Afterwards::Restart, {12, "[P]ork Barrel spending"}, "Pork"},
    {"Ss", pageSavingsAndLoanFile, Afterwards::Restart, {14, "[S]avings and Loan mess"}, "S&L"},
    {"Tt", toggleAnimation, Afterwards::Restart, {15, "[T]oggle - Homes or Autos"}, "Toggle"},
    {"Bb",
     showBackgroundAndClear,
     Afterwards::Restart,
     {10, "[B]ackground on TALVEX"},
     "Background"},
    {"Uu", runUpdateDialog, Afterwards::Restart, {16, "[U]pdate Debt/Deficit"}, "Update"},
    {"Qq", nullptr, Afterwards::Quit, {17, "[Q]uit - ends the program."}, "Quit"},
});

// The help menu lists every command's line, from the top row down.
void showCommandHelp(Program& program) {
  static const std::vector<HelpMenuLine> lines = [] {
    std::vector<HelpMenuLine> sorted;
    for (const Command& command : COMMANDS) sorted.push_back(command.menuLine);
    std::sort(sorted.begin(), sorted.end(),
              [](const HelpMenuLine& a, const HelpMenuLine& b) { return a.row < b.row; });
    return sorted;
  }();
  showHelpMenu(program, lines);
}

const Command* commandFor(const std::string& key) {
  if (key.size() != 1) return nullptr;
  for (const Command& command : COMMANDS) {
    if (command.keys.find(key.front()) != std::string_view::npos) return &command;
  }
  return nullptr;
}

}  // namespace

std::span<const Command> commands() {
  return COMMANDS;
}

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
