// SDL's offscreen video driver for tests of the window, and a check of what a window shows.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "display/surface.h"
#include "platform/native/screen_layout.h"

namespace talvex {

// Runs a test on the offscreen driver (or the one SDL_VIDEODRIVER names), with no sound.
class OffscreenVideo : public testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
};

// The colour index a window pixel must show: the surface pixel it scales up, black around.
inline int expectedIndexAt(const ScreenLayout& layout, const uint8_t* surface, int windowX,
                           int windowY) {
  const int dx = windowX - layout.left;
  const int dy = windowY - layout.top;
  if (dx < 0 || dy < 0 || dx >= SCREEN_WIDTH * layout.scale || dy >= SCREEN_HEIGHT * layout.scale) {
    return 0;
  }
  return surface[(dy / layout.scale) * SCREEN_WIDTH + dx / layout.scale];
}

// Compares every pixel of the window surface with the palette colour of the surface pixel it
// shows; reports the first difference.
inline testing::AssertionResult windowShows(SDL_Window* window, const uint8_t* surface) {
  SDL_Surface* shown = SDL_GetWindowSurface(window);
  if (shown == nullptr) return testing::AssertionFailure() << "no window surface";
  const ScreenLayout layout = layoutFor(shown->w, shown->h);
  const int bytesPerPixel = shown->format->BytesPerPixel;
  for (int y = 0; y < shown->h; ++y) {
    for (int x = 0; x < shown->w; ++x) {
      Uint32 value = 0;
      std::memcpy(&value,
                  static_cast<uint8_t*>(shown->pixels) + y * shown->pitch + x * bytesPerPixel,
                  static_cast<size_t>(bytesPerPixel));
      Uint8 r, g, b;
      SDL_GetRGB(value, shown->format, &r, &g, &b);
      const int index = expectedIndexAt(layout, surface, x, y);
      const Rgb& want = PALETTE[index];
      if (r != want.red || g != want.green || b != want.blue) {
        return testing::AssertionFailure()
               << "window pixel (" << x << ", " << y << ") is " << int{r} << "," << int{g} << ","
               << int{b} << " where colour " << index << " belongs";
      }
    }
  }
  return testing::AssertionSuccess();
}

}  // namespace talvex
