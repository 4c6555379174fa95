#include "clock/start_up.h"

#include "display/text_output.h"
#include "pictures/digit_sprites.h"
#include "pictures/earth_picture.h"
#include "pictures/vehicle_sprites.h"
#include "state/data_file.h"

namespace talvex {

void startUp(Program& program) {
  // What saves of earlier runs left when they were killed goes before anything is read.
  removeLeftoverSaveFiles();
  Display& display = program.display;
  clearScreen(display);  // the surface is the only display there is to clear
  selectGraphicsMode(display);
  setColor(display, 10);
  clearScreen(display);
  loadEarthPicture(program);
  makeVehicleSprites(program);
  makeDigitSprites(program);
}

ClockExit loadFigures(Program& program) {
  // Set before the read, because a missing file leads to the built-in figures only once the
  // recovery is installed.
  program.display.recovery.installed = true;
  readDataFile(program);
  return runClock(program);
}

ClockExit useDefaultFigures(Program& program) {
  DebtFigures& figures = program.figures;
  figures.deficit = DEFAULT_DEFICIT;
  figures.baseDebt() = DEFAULT_BASE_DEBT;
  // This copy lets catchUpFigures restore the base after the shared field has taken the increment.
  figures.debtAtYearStart = figures.baseDebt();
  figures.taxpayers = DEFAULT_TAXPAYERS;
  return runClock(program);
}

}  // namespace talvex
