// The surface shown on X11. Where the server shares our memory (MIT-SHM, x11_shared_image.h),
// the changed rectangles are scaled here into the shared ring and copied into the window by the
// server, the least work for both sides. Elsewhere (a server on another machine) the surface is
// sent at its own size and scaled by the server (the Render extension, nearest pixel). The
// program keeps no image of the whole window (4.9 MB at 1280 x 960): the ring is 4 MB, and a
// whole redraw at a larger scale goes through it in bands.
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

class X11SharedImage;  // kept out of this header with Xlib's macros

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
  void putScaledRect(const uint8_t* surface, const PixelRect& rect, int windowWidth,
                     int windowHeight);
  // The window pixels of a band of the window inside the picture, band.width a row.
  void scaleRows(const uint8_t* surface, const PixelRect& band, uint32_t* pixels) const;
  // One window row from left, width pixels, out of the surface row in.
  void scaleRow(const uint8_t* in, int left, int width, uint32_t* out) const;
  void putSurfaceRect(const uint8_t* surface, const PixelRect& rect);
  // The rectangle of the surface as the server's pixels, rect.width of them a row.
  void convertRows(const uint8_t* surface, const PixelRect& rect, uint32_t* pixels) const;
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
  std::unique_ptr<X11SharedImage> shared_;  // null where the server cannot share our memory
  std::vector<uint32_t> rowBlock_;  // a few rows of a rectangle at a time, as the server's pixels
  int windowWidth_ = 0;  // the window's size as the server has it, read at each whole redraw
  int windowHeight_ = 0;
  int scale_ = 0;
  int left_ = 0;
  int top_ = 0;
};

}  // namespace talvex
