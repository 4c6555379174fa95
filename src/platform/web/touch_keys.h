// Which keys the page's touch strip offers: the keys the screen on show waits for. The screen is
// told from its text (the prompt each screen prints), so that the core never has to say which
// screen it shows.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace talvex {

enum class TouchKeys {
  Commands,  // the main screen, the help menu, the background screen and the homes scene: the
             // command keys the program hands the platform (TouchCommand)
  Pager,     // next page, back, return
  Continue,  // the background data page, which waits for Enter
  Figures,   // the update dialog: digits, '.', '-', 'E', the editing keys, Y and N
};

// One key of the commands set: the key (a capital letter) and the word on its button after it.
// The program hands the platform the list from its table of commands.
struct TouchCommand {
  char key;
  std::string_view word;
};

// The list as the page's script reads it: a line "KEY WORD" for each command, in order.
std::string touchCommandsText(std::span<const TouchCommand> commands);

// The keys for a screen's text as screenTextOf() gives it.
TouchKeys touchKeysFor(std::string_view screenText);

// The set's name as the page's script knows it: "commands", "pager", "continue" or "figures".
std::string_view touchKeysName(TouchKeys keys);

}  // namespace talvex
