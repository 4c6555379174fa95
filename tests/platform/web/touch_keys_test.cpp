// The touch strip's keys follow the screen: the whole program is walked through on the virtual
// clock and the keys are told from each screen's own text, as the page tells them.
#include "platform/web/touch_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/web/cp437_text.h"
#include "support/program_run.h"
#include "support/sample_texts.h"

namespace talvex {
namespace {

using testing::ProgramRun;
using testing::sampleText;
using testing::seconds;

struct Visit {
  const char* screen;
  // Each row goes on from the screen the row above left, so the order of the visits matters and a
  // new one shifts the state for those below it.
  const char* keys;  // typed at the moment before the look ('\r' is Enter)
  double lookAt;     // seconds
  TouchKeys expected;
};

TEST(TouchKeys, EachScreenGetsTheKeysItWaitsFor) {
  // clang-format off
  const std::vector<Visit> visits = {
      {"main screen",                  "",         2.0,  TouchKeys::Commands},
      {"help menu",                    "h",        2.8,  TouchKeys::Commands},
      {"main screen after the menu",   "x",        3.5,  TouchKeys::Commands},
      {"pork pager",                   "p",        4.5,  TouchKeys::Pager},
      {"pork pager, second page",      "\r",       5.3,  TouchKeys::Pager},
      {"main screen after the pager",  "R",        6.3,  TouchKeys::Commands},
      {"background screen",            "b",        7.1,  TouchKeys::Commands},
      {"background data page",         "b",        7.9,  TouchKeys::Continue},
      {"data page after a wrong entry","x\r",      8.7,  TouchKeys::Continue},
      {"main screen after the page",   "\r",       10.0, TouchKeys::Commands},
      {"update dialog, the debt",      "u",        10.8, TouchKeys::Figures},
      {"update dialog, the deficit",   "\r",       11.3, TouchKeys::Figures},
      {"update dialog, the taxpayers", "\r",       11.8, TouchKeys::Figures},
      {"update dialog, the save",      "\r",       12.3, TouchKeys::Figures},
      {"main screen after the dialog", "n\r",      13.5, TouchKeys::Commands},
      {"homes scene",                  "t",        16.0, TouchKeys::Commands},
  };
  // clang-format on
  ProgramRun run;
  run.directory.writeFile("pork.txt", sampleText("pork.txt"));
  // Sized in full beforehand, because each look writes its own slot by index when it runs.
  std::vector<TouchKeys> seen(visits.size(), TouchKeys::Commands);
  double previous = 0;
  for (size_t i = 0; i < visits.size(); ++i) {
    // Keys go in at the previous look's time, 0.05 s apart, which leaves the program the rest of
    // the gap to draw. For the wrong entry, 'x' arrives at 7.90, Enter at 7.95, and the look
    // follows at 8.7.
    const int64_t typedAt = seconds(previous);
    int64_t offset = 0;
    for (const char* key = visits[i].keys; *key != '\0'; ++key) {
      run.keyAt(typedAt + offset, *key);
      offset += seconds(0.05);
    }
    // This only schedules the look. The index is captured by value because the loop has long moved
    // on when the action runs, while run and seen are captured by reference and must outlive
    // runUntil.
    run.platform.at(seconds(visits[i].lookAt), [&run, &seen, i] {
      seen[i] = touchKeysFor(screenTextOf(run.program.display.surface.textCells));
    });
    previous = visits[i].lookAt;
  }
  // The whole walk happens here, once all keys and looks are in place. The extra 0.1 s takes the
  // clock past the last look at 16.0, since an action runs only when a read or poll reaches its
  // moment.
  run.runUntil(seconds(previous + 0.1));
  for (size_t i = 0; i < visits.size(); ++i) {
    // Comparing names instead of enumerators makes a failure readable, and checking after the run
    // reports every wrong screen at once.
    EXPECT_EQ(touchKeysName(seen[i]), touchKeysName(visits[i].expected)) << visits[i].screen;
  }
}

// The page's script reads the command keys a line each, the key, one blank and the word, which
// may hold anything but a line end.
TEST(TouchCommands, OneLineForEachCommandInOrder) {
  const std::vector<TouchCommand> commands = {{'H', "Help"}, {'S', "S&L"}, {'Z', "Two words"}};
  EXPECT_EQ(touchCommandsText(commands), "H Help\nS S&L\nZ Two words\n");
  EXPECT_EQ(touchCommandsText({}), "");
}

}  // namespace
}  // namespace talvex
