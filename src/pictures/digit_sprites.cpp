#include "pictures/digit_sprites.h"

#include <cstdint>

#include "display/print_number.h"
#include "display/sprites.h"
#include "display/text_output.h"

namespace talvex {
namespace {

// A printed number starts with its sign blank in column 1, so the digits begin at x 8.
void printAndCapture(Display& display, int16_t number, int16_t right, SpriteBuffer& sprite) {
  clearScreen(display);
  printNumber(display, number, true);
  captureSprite(display, 8, 0, right, 16, sprite);
}

}  // namespace

void makeDigitSprites(Program& program) {
  Display& display = program.display;
  for (int16_t n = 1; n <= 9; ++n) printAndCapture(display, n, 16, program.digitSprites[n - 1]);
  printAndCapture(display, 10, 32, program.digitSprites[9]);
  clearScreen(display);
}

}  // namespace talvex
