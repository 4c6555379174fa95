// The text pager. Properties of the reading, on any bytes: never more lines than the pager
// holds, the same lines whatever its capacity (the smaller list a prefix of the larger), no NUL
// or Ctrl-Z kept, a CR kept only right after a LF; lines joined by CR LF read back as they were.
// Properties of the paging, driven by fuzzed keys over numbered lines: every pause shows one
// page of consecutive lines from a page's first line, never a line beyond those kept; each key
// moves to the page the keys' rules name; R and the keys that leave end the pager at once, and
// nothing outside the pager's box and its two prompt rows changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "clock/start_up.h"
#include "display/glyphs.h"
#include "display/text_output.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "platform/virtual/virtual_platform.h"
#include "scratch_folder.h"
#include "screens/text_pager.h"

namespace {

using talvex::KeyStroke;
using talvex::PagerSpec;

struct World {
  talvex::VirtualPlatform platform;
  talvex::Program program{platform};
};

World& world() {
  static const auto made = [] {
    talvex::fuzzing::enterScratchFolder();
    auto w = std::make_unique<World>();
    talvex::startUp(w->program);
    w->program.display.recovery.installed = true;
    talvex::setColor(w->program.display, 14);  // as the main loop opens a pager
    return w;
  }();
  return *made;
}

std::vector<std::string> readLines(const PagerSpec& settings) {
  talvex::PagerRun run;
  talvex::readPagerFile(world().program, settings, run);
  FUZZ_CHECK(run.lineCount == static_cast<float>(run.lines.size()));
  return run.lines;
}

void checkReading(std::string_view bytes) {
  talvex::fuzzing::clearScratchFolder();
  talvex::fuzzing::writeScratchFile(talvex::PORK_PAGER.fileName, bytes);
  talvex::fuzzing::writeScratchFile(talvex::SAVINGS_AND_LOAN_PAGER.fileName, bytes);
  const std::vector<std::string> pork = readLines(talvex::PORK_PAGER);
  const std::vector<std::string> savings = readLines(talvex::SAVINGS_AND_LOAN_PAGER);
  FUZZ_CHECK(pork.size() <= 200 && savings.size() <= 400);
  FUZZ_CHECK(pork.size() == std::min<std::size_t>(savings.size(), 200));
  std::size_t characters = 0;
  for (std::size_t k = 0; k < savings.size(); ++k) {
    const std::string& line = savings[k];
    if (k < pork.size()) FUZZ_CHECK(pork[k] == line);
    characters += line.size();
    for (std::size_t i = 0; i < line.size(); ++i) {
      FUZZ_CHECK(line[i] != '\0' && line[i] != '\x1a');
      if (line[i] == '\r') FUZZ_CHECK(i > 0 && line[i - 1] == '\n');
    }
  }
  FUZZ_CHECK(characters <= bytes.size());
}

// The bytes cut into lines at every CR, LF, NUL and Ctrl-Z, written back with CR LF after each.
void checkCleanLines(std::string_view bytes) {
  std::vector<std::string> lines(1);
  for (char c : bytes) {
    if (c == '\r' || c == '\n' || c == '\0' || c == '\x1a') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  if (bytes.empty()) lines.clear();
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  talvex::fuzzing::clearScratchFolder();
  talvex::fuzzing::writeScratchFile(talvex::SAVINGS_AND_LOAN_PAGER.fileName, text);
  if (lines.size() > 400) lines.resize(400);
  FUZZ_CHECK(readLines(talvex::SAVINGS_AND_LOAN_PAGER) == lines);
}

constexpr KeyStroke PAGER_KEYS[] = {{'b', 0}, {'B', 0}, {'r', 0}, {'R', 0}, {'s', 0}, {'S', 0},
                                    {'e', 0}, {13, 28}, {' ', 0}, {'x', 0}, {0, 80},  {'E', 0}};

bool isLetter(KeyStroke key, char letter) {
  return key.scanCode == 0 && (key.character == letter || key.character == letter + 32);
}

// The page the pager should show next, from the keys' rules.
struct PagingModel {
  int lastLine = 0;
  int pageStart = 1;
  bool left = false;

  bool midText() const { return pageStart + 25 <= lastLine; }

  void press(KeyStroke key) {
    if (midText()) {
      if (isLetter(key, 'R')) left = true;
      pageStart = isLetter(key, 'B') ? std::max(1, pageStart - 26) : pageStart + 26;
      return;
    }
    if (isLetter(key, 'B')) {
      const int m = lastLine + 1;
      if (lastLine > 0) pageStart = std::max(1, m - m % 26 - 25);
    } else if (isLetter(key, 'S')) {
      pageStart = 1;
    } else {
      left = true;
    }
  }
};

// Whether the cell shows the character: its dots lit exactly where the glyph has them.
bool cellShows(int row, int column, char character) {
  const talvex::DisplaySurface& surface = world().program.display.surface;
  const auto& glyph = talvex::VGA_GLYPHS[static_cast<uint8_t>(character)];
  for (int dy = 0; dy < talvex::GLYPH_HEIGHT; ++dy) {
    for (int dx = 0; dx < talvex::GLYPH_WIDTH; ++dx) {
      const bool lit = surface.pixel((column - 1) * 8 + dx, (row - 1) * 16 + dy) != 0;
      if (lit != (((glyph[dy] << dx) & 0x80) != 0)) return false;
    }
  }
  return true;
}

// Rows 2 to 27 of the field show "line k" for the page's lines, then nothing: the first 12
// columns of the field are compared, which hold every line's text and the blanks after it.
void checkPage(const PagingModel& model) {
  const int last = model.midText() ? model.pageStart + 25 : model.lastLine;
  for (int row = 2; row <= 27; ++row) {
    const int line = model.pageStart + row - 2;
    std::string expected = line <= last ? "line " + std::to_string(line) : "";
    FUZZ_CHECK(line > last || (line >= 1 && line <= model.lastLine));
    expected.resize(12, ' ');
    for (int i = 0; i < 12; ++i) FUZZ_CHECK(cellShows(row, talvex::PAGER_COLUMN + i, expected[i]));
  }
}

bool outsidePager(const PagerSpec& settings, int x, int y) {
  const talvex::PagerBox& box = settings.outerBox;
  const bool inBox = x >= box.x1 && x <= box.x2 && y >= box.y1 && y <= box.y2;
  return !inBox && y < 28 * 16;  // rows 29 and 30 hold the prompt and its blanking
}

void checkPaging(const PagerSpec& settings, int lineCount, std::string_view keyBytes) {
  World& w = world();
  std::string text;
  for (int k = 1; k <= lineCount; ++k) text += "line " + std::to_string(k) + "\r\n";
  talvex::fuzzing::clearScratchFolder();
  talvex::fuzzing::writeScratchFile(settings.fileName, text);

  PagingModel model;
  model.lastLine = std::min<int>(lineCount, settings.capacity);
  std::size_t nextKey = 0;
  int pauses = 0;
  static int generation = 0;
  const int mine = ++generation;
  // Runs at every key poll, and the pager polls only while it pauses.
  std::function<void()> observe = [&, mine] {
    if (mine != generation) return;
    if (w.platform.keysWaiting() == 0) {
      FUZZ_CHECK(!model.left);
      checkPage(model);
      ++pauses;
      const KeyStroke key = nextKey < keyBytes.size()
                                ? PAGER_KEYS[static_cast<uint8_t>(keyBytes[nextKey++]) % 12]
                                : KeyStroke{'R', 0};
      model.press(key);
      w.platform.queueKey(key);
    }
    w.platform.at(w.platform.elapsedMicroseconds() + 1, observe);
  };
  w.platform.at(w.platform.elapsedMicroseconds(), observe);
  w.platform.stopAt(w.platform.elapsedMicroseconds() + 60 * talvex::MICROSECONDS_PER_SECOND);

  const auto before = w.program.display.surface.pixels;
  bool stopped = false;
  try {
    talvex::pageTextFile(w.program, settings);
  } catch (const talvex::ProgramStopped&) {
    stopped = true;
  }
  ++generation;
  FUZZ_CHECK(!stopped);
  FUZZ_CHECK(model.left);
  FUZZ_CHECK(w.platform.keysWaiting() == 0);
  FUZZ_CHECK(pauses >= 1);
  const auto& after = w.program.display.surface.pixels;
  for (int y = 0; y < talvex::SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < talvex::SCREEN_WIDTH; ++x) {
      if (outsidePager(settings, x, y)) FUZZ_CHECK(after[y * 640 + x] == before[y * 640 + x]);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  talvex::fuzzing::FuzzInput input(data, size);
  const bool pork = input.byte() % 2 == 0;
  const int lineCount = input.take<uint16_t>() % 460;
  const std::string_view keys = input.text(input.byte() % 24);
  const std::string_view bytes = input.rest();
  checkPaging(pork ? talvex::PORK_PAGER : talvex::SAVINGS_AND_LOAN_PAGER, lineCount, keys);
  checkReading(bytes);
  checkCleanLines(bytes);
  return 0;
}
