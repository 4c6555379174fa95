// The whole program on the virtual platform, fed a fuzzed data file and fuzzed keys at fuzzed
// moments, for a few virtual seconds each. Properties: the run ends only by Q or by the stop at
// its end (no error or other exception escapes), the display is restored, the surface and every
// frame presented hold only colours 0-15, the first main screen shows the figures the file's
// items say (the built-in ones without a file), and with no key pressed the total on the screen
// is the total the program holds.
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "fuzz_check.h"
#include "fuzz_input.h"
#include "numbers/number_text.h"
#include "numbers/run_error.h"
#include "pictures/screen_parts.h"
#include "state/data_file.h"
#include "support/program_run.h"
#include "support/screen_text.h"

namespace {

using talvex::KeyStroke;
using talvex::testing::ProgramRun;
using talvex::testing::seconds;

// The command keys, the dialog's answers and a few keys that do nothing.
constexpr KeyStroke KEYS[] = {
    {'u', 0}, {'U', 0}, {'p', 0}, {'P', 0}, {'s', 0}, {'S', 0}, {'b', 0}, {'B', 0}, {'t', 0},
    {'T', 0}, {'h', 0}, {'M', 0}, {'q', 0}, {'r', 0}, {'y', 0}, {'n', 0}, {'0', 0}, {'1', 0},
    {'9', 0}, {'.', 0}, {'-', 0}, {'e', 0}, {',', 0}, {' ', 0}, {13, 28}, {8, 14},  {27, 1},
    {0, 72},  {0, 80},  {0, 75},  {0, 77},  {0, 59},  {'x', 0}, {'&', 0}, {'H', 0}, {'E', 0}};
constexpr std::size_t KEY_COUNT = sizeof KEYS / sizeof KEYS[0];

struct ExpectedStart {
  double deficit;
  float taxpayers;
};

// The figures the first main screen starts from: the file's items as far as they go (zero
// beyond them at the first start), or the built-in figures when there is no file.
ExpectedStart expectedStart(const std::optional<std::string>& file) {
  if (!file) return {talvex::DEFAULT_DEFICIT, talvex::DEFAULT_TAXPAYERS};
  ExpectedStart expected{0, 0};
  std::size_t position = 0;
  try {
    for (int item = 0; item < 3; ++item) {
      const auto number = talvex::readDataFileNumber(*file, position);
      if (!number) break;
      position = number->end;
      if (item == 0) expected.deficit = number->value;
      const float single = static_cast<float>(number->value);
      if (item == 2 && std::isfinite(single)) expected.taxpayers = single;
    }
  } catch (const talvex::RunError&) {
    // An unreadable item ends the reading; the items before it took effect.
  }
  return expected;
}

bool sameValue(double a, double b) {
  return (a == b) || (std::isnan(a) && std::isnan(b));
}

void checkColours(const uint8_t* pixels) {
  for (int i = 0; i < talvex::SCREEN_WIDTH * talvex::SCREEN_HEIGHT; ++i)
    FUZZ_CHECK(pixels[i] <= 15);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  talvex::fuzzing::FuzzInput input(data, size);
  const uint8_t flags = input.byte();
  const double runSeconds = 4 + input.byte() % 16;  // bounded, so that every input runs fast
  const int keyCount = input.byte() % 16;

  ProgramRun run;
  int64_t moment = seconds(1);
  int delivered = 0;
  for (int k = 0; k < keyCount && !input.empty(); ++k) {
    moment += input.byte() * seconds(0.05);
    const KeyStroke key = KEYS[input.byte() % KEY_COUNT];
    if (moment < seconds(runSeconds)) ++delivered;
    run.platform.queueKeyAt(moment, key);
  }
  std::optional<std::string> file;
  if (flags & 1) {
    file = std::string(input.rest());
    run.directory.writeFile(talvex::DATA_FILE_NAME, *file);
  }
  run.directory.writeFile("pork.txt", "pork\r\nbarrel\r\n");
  if (flags & 2) run.directory.writeFile("S&L.txt", std::string(input.rest()));

  // The first main screen: from the first moment the debt is worked out.
  const ExpectedStart expected = expectedStart(file);
  bool firstScreenSeen = false;
  run.everyMillisecond([&] {
    if (firstScreenSeen || run.program.figures.debtNow == 0) return;
    firstScreenSeen = true;
    if (run.platform.elapsedMicroseconds() > seconds(1)) return;  // a key may have come first
    FUZZ_CHECK(sameValue(run.program.figures.deficit, expected.deficit));
    FUZZ_CHECK(sameValue(run.program.figures.taxpayers, expected.taxpayers));
  });

  talvex::ProgramEnd end = talvex::ProgramEnd::Stopped;
  try {
    end = run.runUntil(seconds(runSeconds));
  } catch (const std::exception& escaped) {
    std::fprintf(stderr, "escaped the program: %s\n", escaped.what());
    FUZZ_CHECK(false);
  }
  FUZZ_CHECK(run.platform.displayRestored());
  checkColours(run.program.display.surface.pixels.data());
  checkColours(run.platform.lastFrame().data());
  if (end == talvex::ProgramEnd::Quit) FUZZ_CHECK(delivered > 0);
  if (delivered == 0) {
    FUZZ_CHECK(end == talvex::ProgramEnd::Stopped);
    const std::string total =
        talvex::formatPicture(talvex::TOTAL_PICTURE, run.program.figures.debtNow);
    FUZZ_CHECK(talvex::rowText(run.program.display, 6).substr(6, total.size()) == total);
  }
  return 0;
}
