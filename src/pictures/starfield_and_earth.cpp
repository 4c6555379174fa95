#include "pictures/starfield_and_earth.h"

#include "display/drawing.h"
#include "display/random.h"
#include "display/sprites.h"
#include "numbers/rounding.h"
#include "pictures/scene_pause.h"
#include "pictures/screen_parts.h"

namespace talvex {
namespace {

constexpr int16_t STAR_COLOUR = 15;

// A star's corner lies in the black field, x 254-614 and y 59-294, so that its neighbours to the
// right and below still do.
void drawStar(Display& display) {
  const int16_t x = roundToInteger(floorValue(randomUnit(display) * 361.0f) + 254.0f);
  const int16_t y = roundToInteger(floorValue(randomUnit(display) * 236.0f) + 59.0f);
  setPixel(display, x, y, STAR_COLOUR);
  const int32_t kind = roundToLong(floorValue(randomUnit(display) * 7.0f) + 1.0f);
  if (kind == 3 || kind == 5) setPixel(display, x + 1, y + 1, STAR_COLOUR);
  if (kind == 5) setPixel(display, x + 1, y, STAR_COLOUR);
}

// Each step shows the globe for one pause and takes it off again; exclusive-or twice restores
// the stars beneath.
void glideEarth(Program& program) {
  Display& display = program.display;
  int16_t x = 318;
  for (int16_t y = 120; y <= EARTH_FINAL_Y; y += 2) {
    x += 2;
    putSprite(display, x, y, program.earthPicture, PutAction::Xor);
    pauseScene(display, GLIDE_PAUSE_SECONDS);
    putSprite(display, x, y, program.earthPicture, PutAction::Xor);
  }
}

}  // namespace

void drawStarfieldAndEarth(Program& program) {
  Display& display = program.display;
  drawAnimationFrame(program);
  drawBox(display, 254, 59, 616, 295, 0, true);
  for (int16_t star = 0; star < STAR_COUNT; ++star) drawStar(display);
  glideEarth(program);
  putSprite(display, EARTH_FINAL_X, EARTH_FINAL_Y, program.earthPicture, PutAction::Xor);
}

}  // namespace talvex
