// The record of printed characters against what every screen of the running program shows: the
// text a platform offers instead of the pixels must be the text on the screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/glyphs.h"
#include "support/program_run.h"
#include "support/sample_texts.h"
#include "support/screen_text.h"

namespace talvex {
namespace {

using testing::ProgramRun;
using testing::sampleText;
using testing::seconds;

bool sameGlyph(uint8_t a, uint8_t b) {
  return VGA_GLYPHS[a] == VGA_GLYPHS[b];
}

// Every cell whose pixels show a character has it recorded, and every recorded character that
// has dots is on the screen, unless graphics drawn since cross its cell (a frame line through a
// letter reads as no glyph at all); returns the faults, at most a few.
std::vector<std::string> disagreements(const DisplaySurface& surface) {
  std::vector<std::string> faults;
  for (int row = 1; row <= TEXT_ROWS && faults.size() < 5; ++row) {
    const std::string shown = rowText(surface, row);
    for (int column = 1; column <= TEXT_COLUMNS; ++column) {
      const auto seen = static_cast<uint8_t>(shown[column - 1]);
      const uint8_t recorded = surface.textAt(row, column);
      const bool letterShown = seen > ' ' && seen < 127 && seen != '?';
      const bool dotsRecorded = recorded != 0 && !sameGlyph(recorded, ' ');
      const bool crossedByGraphics = seen == '?' && recorded != 0;
      if ((letterShown || dotsRecorded) && !crossedByGraphics && !sameGlyph(seen, recorded)) {
        faults.push_back("row " + std::to_string(row) + " column " + std::to_string(column) +
                         ": shows '" + static_cast<char>(seen) + "', recorded " +
                         std::to_string(recorded));
      }
    }
  }
  return faults;
}

struct ScreenCase {
  std::string name;
  std::string keys;  // typed at 1 s
  double lookAt;     // seconds
  int row;           // a row that must hold text of this screen
  std::string rowHolds;
};

TEST(ScreenTextRecord, MatchesWhatEveryScreenShows) {
  const std::vector<ScreenCase> cases = {
      {"main screen", "", 3.0, 1, "U.S. NATIONAL DEBT"},
      {"help menu", "h", 1.5, 8, "HELP MENU"},
      {"pork pager", "p", 1.5, 0, ""},
      {"savings and loan pager, next page", "s ", 2.0, 0, ""},
      {"background page", "b", 1.5, 21, "TALVEX(V3.0)"},
      {"update dialog with an entry", "u12345", 2.0, 0, ""},
      {"homes scene", "t", 12.0, 3, "National Debt in House Equivalents"},
      {"main screen after the help menu", "hx", 3.0, 9, "Debt Burden per Taxpayer"},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run;
    run.directory.writeFile("pork.txt", sampleText("pork.txt"));
    run.directory.writeFile("S&L.txt", sampleText("S&L.txt"));
    for (size_t i = 0; i < c.keys.size(); ++i) {
      run.keyAt(seconds(1.0 + 0.2 * static_cast<double>(i)), c.keys[i]);
    }
    std::vector<std::string> faults;
    std::string row;
    int recordedCells = 0;
    run.platform.at(seconds(c.lookAt), [&] {
      const DisplaySurface& surface = run.program.display.surface;
      faults = disagreements(surface);
      if (c.row > 0) row = rowText(surface, c.row);
      for (uint8_t code : surface.textCells) recordedCells += code > ' ' ? 1 : 0;
    });
    run.runUntil(seconds(c.lookAt + 0.01));
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
    EXPECT_GT(recordedCells, 40);
    if (c.row > 0) {
      EXPECT_NE(row.find(c.rowHolds), std::string::npos) << row;
    }
  }
}

}  // namespace
}  // namespace talvex
