// The help menu: a framed list of the command keys over the middle of the main screen.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "state/program.h"

namespace talvex {

// The panel's two boxes: a light blue field and the black field inside it, 6 pixels in.
constexpr int16_t HELP_PANEL_LEFT = 170;
constexpr int16_t HELP_PANEL_TOP = 100;
constexpr int16_t HELP_PANEL_RIGHT = 460;
constexpr int16_t HELP_PANEL_BOTTOM = 340;
constexpr int16_t HELP_FRAME_WIDTH = 6;

// One command's line of the menu: the text row it stands on and its text, the key in brackets at
// the second character ("[B]ackground on TALVEX").
struct HelpMenuLine {
  int16_t row;
  std::string_view text;
};

// Empties figures.key, draws the panel with its title, the lines in their order and under them
// the prompt naming each line's key ("Press B,H,P,S,T,U, or Q"), all in the current colour; waits
// for any key (an extended one included) and erases the whole panel to colour 0. The key pressed
// is left in figures.key, never empty; the menu itself acts on no key. Nothing beneath the panel
// is saved.
void showHelpMenu(Program& program, std::span<const HelpMenuLine> lines);

}  // namespace talvex
