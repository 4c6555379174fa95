/*
 * Refills the program's Earth picture from EARTH_PICTURE_WORDS, replacing any earlier contents.
 */
#include "pictures/earth_picture.h"

namespace talvex {

void loadEarthPicture(Program& program) {
  program.earthPicture.words.assign(EARTH_PICTURE_WORDS.begin(), EARTH_PICTURE_WORDS.end());
}

}  // namespace talvex
