// What the main loop does with a key, and the one table of the command keys that the help menu,
// the usage, the page's touch strip and the tests take their keys from.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "clock/run_clock.h"
#include "screens/help_menu.h"
#include "state/program.h"

namespace talvex {

// What the main loop does once a command's screen is done.
enum class Afterwards { Restart, RedrawAndDispatchAgain, Quit };

// One command of the main screen: a row of the table.
struct Command {
  std::string_view keys;          // each character is one key that starts it; the first names it
  void (*run)(Program& program);  // the screen it opens; nothing for Q
  Afterwards afterwards;
  HelpMenuLine menuLine;       // its line in the help menu
  std::string_view touchWord;  // its word on the page's touch strip, after the key
};

// Every command, in the order the usage and the touch strip list them.
std::span<const Command> commands();

// Carries out figures.key as a command of the main screen. The help menu's key is carried out
// in turn, after the screen it covered is redrawn. Keys that are no command are dropped.
// Nothing when the loop goes on; otherwise how the main screen is left.
std::optional<ClockExit> dispatchKey(Program& program);

}  // namespace talvex
