#include "screens/help_menu.h"

#include <array>
#include <string_view>

#include "display/clock_keys.h"
#include "display/drawing.h"
#include "display/text_output.h"

namespace talvex {
namespace {

struct MenuLine {
  int16_t row;
  int16_t column;
  std::string_view text;
};

// Row 13 stays empty, between the pork and the savings-and-loan lines.
constexpr std::array<MenuLine, 9> MENU_LINES = {{
    {8, 32, "HELP MENU"},
    {10, 25, "[B]ackground on TALVEX"},
    {11, 25, "[H]elp - this Menu"},
    {12, 25, "[P]ork Barrel spending"},
    {14, 25, "[S]avings and Loan mess"},
    {15, 25, "[T]oggle - Homes or Autos"},
    {16, 25, "[U]pdate Debt/Deficit"},
    {17, 25, "[Q]uit - ends the program."},
    // M opens the menu as well, but only H is named.
    {19, 25, "Press B,H,P,S,T,U, or Q"},
}};

std::string waitForAnyKey(Display& display) {
  std::string key;
  while (key.empty()) key = pollKey(display);
  return key;
}

}  // namespace

void showHelpMenu(Program& program) {
  Display& display = program.display;
  program.figures.key.clear();
  drawBox(display, HELP_PANEL_LEFT, HELP_PANEL_TOP, HELP_PANEL_RIGHT, HELP_PANEL_BOTTOM, 9, true);
  drawBox(display, HELP_PANEL_LEFT + HELP_FRAME_WIDTH, HELP_PANEL_TOP + HELP_FRAME_WIDTH,
          HELP_PANEL_RIGHT - HELP_FRAME_WIDTH, HELP_PANEL_BOTTOM - HELP_FRAME_WIDTH, 0, true);
  for (const MenuLine& line : MENU_LINES) {
    setCursor(display, line.row, line.column);
    printText(display, line.text, true);
  }
  program.figures.key = waitForAnyKey(display);
  drawBox(display, HELP_PANEL_LEFT, HELP_PANEL_TOP, HELP_PANEL_RIGHT, HELP_PANEL_BOTTOM, 0, true);
}

}  // namespace talvex
