// The text pager: a text file beside the program, 26 lines at a time in a framed box over the
// upper middle of the main screen. Any key pages forward, B pages back, R leaves; at the end of
// the text S starts again from the first line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "screens/pager_lines.h"
#include "state/program.h"

namespace talvex {

struct PagerBox {
  int16_t x1, y1, x2, y2;
};

// The fixed settings of one pager.
struct PagerSpec {
  const char* fileName;  // in the current directory
  int16_t capacity;      // the most lines the pager holds
  PagerBox outerBox;     // filled with colour 9: the frame
  PagerBox innerBox;     // filled with colour 0: the text field, 6 pixels inside the frame
};

constexpr PagerSpec PORK_PAGER = {"pork.txt", 200, {140, 0, 520, 440}, {146, 6, 514, 434}};
constexpr PagerSpec SAVINGS_AND_LOAN_PAGER = {
    "S&L.txt", 400, {140, 0, 480, 440}, {146, 6, 474, 434}};

constexpr int16_t PAGER_PAGE_LINES = 26;
constexpr int16_t PAGER_FIRST_ROW = 2;
constexpr int16_t PAGER_COLUMN = 20;
constexpr const char* PAGER_PROMPT = "Press [E]nter for next page, [B]ack, [R]eturn:     ";

// The state of one run of the pager.
struct PagerRun {
  std::vector<std::string> lines;  // lines[k - 1] is line k
  float lineCount = 0;             // lines read
  int16_t lastLine = 0;            // the listing runs from line 1 to lastLine
  int16_t lineIndex = 0;           // the line being printed
  float rowCounter = 0;            // lines printed on the current page; row = rowCounter + 2
  std::string pagerKey;            // the key of the last pause, empty while lines are printed
};

// The most of a pager's file that is read: beyond it the text ends as it does at a Ctrl-Z.
constexpr std::size_t PAGER_READ_LIMIT = std::size_t{16} << 20;

// Reads the pager's file afresh into run.lines and run.lineCount, in pieces, and stops after the
// last line it keeps or PAGER_READ_LIMIT bytes. A file that does not exist raises error 53 "File
// not found", which unwinds to the driver. A file that exists but cannot be read (a folder, a
// FIFO or a device under its name included) is a failed step: the pager runs with no lines.
void readPagerFile(Program& program, const PagerSpec& settings, PagerRun& run);

// Runs one pager: reads its file (a missing one raises error 53 before anything is drawn), draws
// the frame and lists the lines in the current colour from row 2, column 20, pausing after every
// 26th line and at the end. A long line wraps to column 1 of the next row, across the frame. On
// leaving, the whole box is erased to colour 0 and row 29 is blanked from column 1 for 58 cells;
// the prompt on row 30 stays for the main screen to print over. figures.key is not touched.
void pageTextFile(Program& program, const PagerSpec& settings);

// The pause: the prompt on row 30, a busy wait for any key into run.pagerKey, a new page
// (rowCounter 0) and the inner box blanked to colour 0.
void waitPagerKey(Program& program, const PagerSpec& settings, PagerRun& run);

}  // namespace talvex
