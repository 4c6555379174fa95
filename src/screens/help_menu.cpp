/*
 * Shows the help panel over the current screen, waits for one key and blanks the panel again. The
 * caller supplies the menu lines, and the prompt is built from the same lines, so the keys it
 * names follow the menu. The key pressed is left in figures.key for the caller to act on.
 */
#include "screens/help_menu.h"

#include <string>
#include <string_view>

#include "display/drawing.h"
#include "display/keyboard.h"
#include "display/text_output.h"

namespace talvex {
namespace {

// The text is only a view: the string behind it must live until the line is printed.
struct MenuLine {
  int16_t row;
  int16_t column;
  std::string_view text;
};

constexpr MenuLine TITLE = {8, 32, "HELP MENU"};

// Every line stands in the same column; the main loop's table says which lines and rows.
constexpr int16_t LINE_COLUMN = 25;
// The callers' rows should keep clear of this one and of the title's row 8.
constexpr int16_t PROMPT_ROW = 19;
constexpr int16_t PROMPT_COLUMN = 25;

// The keys of the lines in their order: "Press B,H,P,S,T,U, or Q".
std::string promptText(std::span<const HelpMenuLine> lines) {
  std::string text = "Press ";
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i + 1 == lines.size()) text += " or ";
    // The key is the second character, as in "[B]", so each text needs at least two. Lines for B
    // and Q give "Press B, or Q".
    text += lines[i].text[1];
    if (i + 1 < lines.size()) text += ',';
  }
  return text;
}

void printLine(Display& display, const MenuLine& line) {
  setCursor(display, line.row, line.column);
  printText(display, line.text, true);
}

}  // namespace

void showHelpMenu(Program& program, std::span<const HelpMenuLine> lines) {
  Display& display = program.display;
  program.figures.key.clear();
  drawBox(display, HELP_PANEL_LEFT, HELP_PANEL_TOP, HELP_PANEL_RIGHT, HELP_PANEL_BOTTOM, 9, true);
  // Inset by the frame's width on all four sides, this box leaves a border of colour 9 around the
  // text.
  drawBox(display, HELP_PANEL_LEFT + HELP_FRAME_WIDTH, HELP_PANEL_TOP + HELP_FRAME_WIDTH,
          HELP_PANEL_RIGHT - HELP_FRAME_WIDTH, HELP_PANEL_BOTTOM - HELP_FRAME_WIDTH, 0, true);
  printLine(display, TITLE);
  for (const HelpMenuLine& line : lines) printLine(display, {line.row, LINE_COLUMN, line.text});
  const std::string prompt = promptText(lines);
  printLine(display, {PROMPT_ROW, PROMPT_COLUMN, prompt});
  program.figures.key = waitForKey(display);
  // Covers the whole panel, frame included; what stood beneath it is not brought back here.
  drawBox(display, HELP_PANEL_LEFT, HELP_PANEL_TOP, HELP_PANEL_RIGHT, HELP_PANEL_BOTTOM, 0, true);
}

}  // namespace talvex
