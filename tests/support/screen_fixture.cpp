/*
 * Brings a program to its built main screen and feeds it keys and timed actions.
 */
#include "support/screen_fixture.h"

#include "clock/main_screen.h"
#include "clock/start_up.h"

namespace talvex {

void ScreenTest::SetUp() {
  startUp(program);
  display.recovery.installed = true;
  DebtFigures& figures = program.figures;
  figures.deficit = DEFAULT_DEFICIT;
  figures.baseDebt() = DEFAULT_BASE_DEBT;
  figures.debtAtYearStart = DEFAULT_BASE_DEBT;
  figures.taxpayers = DEFAULT_TAXPAYERS;
  // The figures must be in place before the screen is built from the program.
  buildMainScreen(program);
  // The limit counts from the present moment, since the steps above may have used virtual time.
  platform.stopAt(platform.elapsedMicroseconds() + 60 * MICROSECONDS_PER_SECOND);
}

void ScreenTest::type(std::string_view text) {
  for (char c : text) platform.queueKey({static_cast<uint8_t>(c), 0});
}

void ScreenTest::after(int64_t delayMicroseconds, std::function<void()> action) {
  // at takes an absolute moment, so the delay is added to the current one.
  platform.at(platform.elapsedMicroseconds() + delayMicroseconds, std::move(action));
}

}  // namespace talvex
