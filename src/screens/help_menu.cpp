#include "screens/help_menu.h"

#include <array>
#include <string>
#include <string_view>

#include "display/drawing.h"
#include "display/keyboard.h"
#include "display/text_output.h"

namespace talvex {
namespace {

struct MenuLine {
  int16_t row;
  int16_t column;
  std::string_view text;
};

constexpr MenuLine TITLE = {8, 32, "HELP MENU"};

// One line for each command, its key in brackets. Row 13 stays empty, between the pork and the
// savings-and-loan lines. M opens the menu as well, but only H is named.
constexpr std::array<MenuLine, 7> COMMAND_LINES = {{
    {10, 25, "[B]ackground on TALVEX"},
    {11, 25, "[H]elp - this Menu"},
    {12, 25, "[P]ork Barrel spending"},
    {14, 25, "[S]avings and Loan mess"},
    {15, 25, "[T]oggle - Homes or Autos"},
    {16, 25, "[U]pdate Debt/Deficit"},
    {17, 25, "[Q]uit - ends the program."},
}};

constexpr int16_t PROMPT_ROW = 19;
constexpr int16_t PROMPT_COLUMN = 25;

// The keys of the command lines in their order: "Press B,H,P,S,T,U, or Q".
std::string promptText() {
  std::string text = "Press ";
  for (size_t i = 0; i < COMMAND_LINES.size(); ++i) {
    if (i + 1 == COMMAND_LINES.size()) text += " or ";
    text += COMMAND_LINES[i].text[1];
    if (i + 1 < COMMAND_LINES.size()) text += ',';
  }
  return text;
}

void printLine(Display& display, const MenuLine& line) {
  setCursor(display, line.row, line.column);
  printText(display, line.text, true);
}

}  // namespace

void showHelpMenu(Program& program) {
  Display& display = program.display;
  program.figures.key.clear();
  drawBox(display, HELP_PANEL_LEFT, HELP_PANEL_TOP, HELP_PANEL_RIGHT, HELP_PANEL_BOTTOM, 9, true);
  drawBox(display, HELP_PANEL_LEFT + HELP_FRAME_WIDTH, HELP_PANEL_TOP + HELP_FRAME_WIDTH,
          HELP_PANEL_RIGHT - HELP_FRAME_WIDTH, HELP_PANEL_BOTTOM - HELP_FRAME_WIDTH, 0, true);
  printLine(display, TITLE);
  for (const MenuLine& line : COMMAND_LINES) printLine(display, line);
  const std::string prompt = promptText();
  printLine(display, {PROMPT_ROW, PROMPT_COLUMN, prompt});
  program.figures.key = waitForKey(display);
  drawBox(display, HELP_PANEL_LEFT, HELP_PANEL_TOP, HELP_PANEL_RIGHT, HELP_PANEL_BOTTOM, 0, true);
}

}  // namespace talvex
