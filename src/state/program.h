// Everything that lives for the whole run, in one place: the display, the figures, the sprites.
#pragma once

#include <array>
#include <cstdint>

#include "display/display.h"
#include "display/sprites.h"
#include "platform/files/system_file.h"
#include "state/debt_figures.h"

namespace talvex {

constexpr std::size_t VEHICLE_SPRITE_WORDS = 500;
constexpr std::size_t DIGIT_SPRITE_WORDS = 80;
constexpr std::size_t TEN_SPRITE_WORDS = 160;
constexpr std::size_t EARTH_PICTURE_WORD_COUNT = 2602;

struct Program {
  explicit Program(Platform& platform) : display(platform) {}

  Display display;
  DebtFigures figures;
  // The day (as readClockMoment counts it) of the reading figures.nextTick was set from: the time
  // of day alone cannot tell a tick due now from one due a whole day ago.
  int64_t nextTickDay = 0;
  HomeFigures homeFigures;
  // vehicleSprites[n - 1] is vehicle sprite n (1-6); digitSprites[n - 1] is the label n (1-10).
  std::array<SpriteBuffer, 6> vehicleSprites{
      SpriteBuffer(VEHICLE_SPRITE_WORDS), SpriteBuffer(VEHICLE_SPRITE_WORDS),
      SpriteBuffer(VEHICLE_SPRITE_WORDS), SpriteBuffer(VEHICLE_SPRITE_WORDS),
      SpriteBuffer(VEHICLE_SPRITE_WORDS), SpriteBuffer(VEHICLE_SPRITE_WORDS)};
  std::array<SpriteBuffer, 10> digitSprites{
      SpriteBuffer(DIGIT_SPRITE_WORDS), SpriteBuffer(DIGIT_SPRITE_WORDS),
      SpriteBuffer(DIGIT_SPRITE_WORDS), SpriteBuffer(DIGIT_SPRITE_WORDS),
      SpriteBuffer(DIGIT_SPRITE_WORDS), SpriteBuffer(DIGIT_SPRITE_WORDS),
      SpriteBuffer(DIGIT_SPRITE_WORDS), SpriteBuffer(DIGIT_SPRITE_WORDS),
      SpriteBuffer(DIGIT_SPRITE_WORDS), SpriteBuffer(TEN_SPRITE_WORDS)};
  SpriteBuffer earthPicture{EARTH_PICTURE_WORD_COUNT};
  // The call that writes the bytes of a saved record: the system's, unless a test puts in one
  // that fails as a full disk does (writing back an earlier content never goes through it).
  RecordWriteCall recordWrite = systemWrite;
};

}  // namespace talvex
