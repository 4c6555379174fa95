// The surface shown on X11 at its own size, scaled by the X server (the Render extension,
// nearest pixel): the program keeps no window-sized image, which at twice the size or more is
// the largest thing it would hold (4.9 MB in a 1280 x 960 window).
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/palette.h"
#include "platform/platform.h"

namespace talvex {

class X11Presenter {
 public:
  // Nothing unless the window is shown through SDL's X11 driver on a server with the Render
  // extension, in a true-colour or direct-colour visual.
  static std::unique_ptr<X11Presenter> of(SDL_Window* window);
  ~X11Presenter();
  X11Presenter(const X11Presenter&) = delete;
  X11Presenter& operator=(const X11Presenter&) = delete;

  // Sends the given rectangles of the surface (colour indices, SCREEN_WIDTH a row) to the
  // window; with everything, the border around the picture is painted black as well. Queued
  // for the server, not yet sent: the caller flushes.
  void draw(const uint8_t* surface, std::span<const PixelRect> rects, bool everything);

 private:
  struct Resources;
  explicit X11Presenter(std::unique_ptr<Resources> resources);
  void putSurfaceRect(const uint8_t* surface, const PixelRect& rect);
  void showSurfaceRect(const PixelRect& rect, int windowWidth, int windowHeight);
  void paintBorder(int windowWidth, int windowHeight);
  void useScale(int scale);
  // Whether 1/scale in the server's fixed point still picks every window pixel's surface pixel.
  static bool affineScaleExact(int scale);
  void readWindowSize();

  std::unique_ptr<Resources> resources_;
  SDL_Window* window_ = nullptr;
  std::array<uint32_t, COLOUR_COUNT> pixelOf_{};
  // The server's pixels of two neighbouring colours, by first | second << 4: half the look-ups.
  std::array<std::array<uint32_t, 2>, COLOUR_COUNT * COLOUR_COUNT> pairOf_{};
  std::vector<uint32_t> rowBlock_;  // a few rows of a rectangle at a time, as the server's pixels
  int windowWidth_ = 0;  // the window's size as the server has it, read at each whole redraw
  int windowHeight_ = 0;
  int scale_ = 0;
  int left_ = 0;
  int top_ = 0;
};

}  // namespace talvex
