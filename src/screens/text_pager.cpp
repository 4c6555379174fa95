#include "screens/text_pager.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "display/drawing.h"
#include "display/keyboard.h"
#include "display/text_output.h"
#include "numbers/rounding.h"
#include "state/input_file.h"

namespace talvex {
namespace {

// The pieces in which a pager's file is read.
constexpr std::size_t READ_PIECE_BYTES = 64 * 1024;

void fillBox(Display& display, const PagerBox& box, int16_t colour) {
  drawBox(display, box.x1, box.y1, box.x2, box.y2, colour, true);
}

bool isKey(const std::string& key, char capital, char small) {
  return key.size() == 1 && (key.front() == capital || key.front() == small);
}

void startListing(PagerRun& run) {
  run.rowCounter = 0;
  run.lastLine = roundToInteger(run.lineCount);
  run.lineIndex = 1;
}

void printCurrentLine(Display& display, PagerRun& run) {
  run.pagerKey.clear();
  setCursor(display, roundToInteger(run.rowCounter + static_cast<float>(PAGER_FIRST_ROW)),
            PAGER_COLUMN);
  printText(display, run.lines[static_cast<std::size_t>(run.lineIndex - 1)], true);
  run.rowCounter += 1.0f;
}

// B at the end: the first line of the page before the last page shown.
int16_t backFromEnd(int16_t lineIndex) {
  const int previousPage = lineIndex - lineIndex % PAGER_PAGE_LINES - (PAGER_PAGE_LINES - 1);
  return static_cast<int16_t>(previousPage < 1 ? 1 : previousPage);
}

// B after a mid-text pause: two pages back; the step to the next line then lands on the first
// line of the page before the one on screen.
int16_t backFromMidText(int16_t lineIndex) {
  const int twoPagesBack = lineIndex - 2 * PAGER_PAGE_LINES;
  return static_cast<int16_t>(twoPagesBack < 0 ? 0 : twoPagesBack);
}

void leavePager(Display& display, const PagerSpec& settings) {
  fillBox(display, settings.outerBox, 0);
  setCursor(display, 29, 1);
  printText(display, std::string(58, ' '), false);
}

}  // namespace

void readPagerFile(Program& program, const PagerSpec& settings, PagerRun& run) {
  std::error_code error;
  const auto status = std::filesystem::status(settings.fileName, error);
  if (status.type() == std::filesystem::file_type::not_found) raiseError(ErrorCode::FileNotFound);

  run.lines.clear();
  run.lineCount = 0;
  guardStep(program.display.recovery, [&] {
    InputFile file(settings.fileName);
    PagerLineSplitter splitter(static_cast<std::size_t>(settings.capacity), PAGER_LINE_KEEP_BYTES);
    std::vector<char> piece(READ_PIECE_BYTES);
    std::size_t readSoFar = 0;
    while (readSoFar < PAGER_READ_LIMIT) {
      const std::size_t got =
          file.read(piece.data(), std::min(piece.size(), PAGER_READ_LIMIT - readSoFar));
      if (got == 0 || !splitter.take(std::string_view(piece.data(), got))) break;
      readSoFar += got;
    }
    run.lines = splitter.finish();
  });
  for (std::size_t k = 0; k < run.lines.size(); ++k) run.lineCount += 1.0f;
}

void waitPagerKey(Program& program, const PagerSpec& settings, PagerRun& run) {
  Display& display = program.display;
  setCursor(display, 30, 1);
  printText(display, PAGER_PROMPT, false);
  run.pagerKey = waitForKey(display);
  run.rowCounter = 0;
  fillBox(display, settings.innerBox, 0);
}

void pageTextFile(Program& program, const PagerSpec& settings) {
  Display& display = program.display;
  PagerRun run;
  readPagerFile(program, settings, run);
  fillBox(display, settings.outerBox, 9);
  fillBox(display, settings.innerBox, 0);

  startListing(run);
  for (;;) {
    if (run.lineIndex > run.lastLine) {
      waitPagerKey(program, settings, run);
      if (isKey(run.pagerKey, 'B', 'b')) {
        // With no lines at all this is past the end again, and the end pause comes back.
        run.lineIndex = backFromEnd(run.lineIndex);
      } else if (isKey(run.pagerKey, 'S', 's')) {
        startListing(run);  // the boxes stay as they are
      } else {
        break;
      }
      continue;
    }
    printCurrentLine(display, run);
    if (run.lineIndex % PAGER_PAGE_LINES == 0) waitPagerKey(program, settings, run);
    if (isKey(run.pagerKey, 'B', 'b')) run.lineIndex = backFromMidText(run.lineIndex);
    if (isKey(run.pagerKey, 'R', 'r')) break;
    ++run.lineIndex;
  }
  leavePager(display, settings);
}

}  // namespace talvex
