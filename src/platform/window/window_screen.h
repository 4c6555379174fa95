// The window's copy of the surface (colour indices) and the way changed parts of it reach the
// screen: palette lookup and whole-number scaling straight into SDL's window surface, for just
// the rectangles that changed, so that a tick costs a few small copies.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/changed_regions.h"
#include "platform/frame_copy.h"
#include "platform/native/screen_layout.h"
#include "platform/palette.h"
#include "platform/platform.h"
#include "platform/window/x11_presenter.h"

namespace talvex {

class WindowScreen {
 public:
  // On X11 the server scales the picture (X11Presenter); elsewhere it goes through SDL's window
  // surface, the window system's own image (see the source).
  explicit WindowScreen(SDL_Window* window);

  // Copies the frame's changed rectangles into the store; they reach the window at flush.
  void copyChanged(const FrameView& frame);
  // The window was resized or uncovered: everything is drawn anew at the next flush.
  void redrawAll() { redrawAll_ = true; }
  bool hasPending() const { return redrawAll_ || !pending_.empty(); }
  // Sends what changed since the last flush to the window.
  void flush();

  // The surface as the window last received it, one colour index per pixel.
  const SurfacePixels& store() const { return store_; }

 private:
  // Converts and scales one rectangle of the store into the window surface; returns the
  // window pixels it covered.
  PixelRect drawRect(SDL_Surface* target, const ScreenLayout& layout, const PixelRect& rect);

  SDL_Window* window_;
  std::unique_ptr<X11Presenter> x11_;
  SurfacePixels store_{};
  ChangedRegions pending_;
  bool redrawAll_ = true;
  std::array<uint32_t, COLOUR_COUNT> mappedPalette_{};
  std::vector<uint8_t> scaledRow_;
  std::vector<SDL_Rect> updateRects_;
};

}  // namespace talvex
