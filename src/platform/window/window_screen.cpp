#include "platform/window/window_screen.h"

#include <cstring>

#include "platform/changed_cells.h"

namespace talvex {
namespace {

// Writes one pixel of bytesPerPixel bytes in the surface's own format.
inline void putMapped(uint8_t* destination, uint32_t value, int bytesPerPixel) {
  if (bytesPerPixel == 4) {
    std::memcpy(destination, &value, 4);
    return;
  }
  const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
  if (SDL_BYTEORDER == SDL_BIG_ENDIAN) bytes += 4 - bytesPerPixel;
  std::memcpy(destination, bytes, static_cast<size_t>(bytesPerPixel));
}

}  // namespace

WindowScreen::WindowScreen(SDL_Window* window) : window_(window) {
  // The window system's own shared-memory image rather than a GPU texture behind the window
  // surface: under a software GL (as on Xvfb) the texture path keeps a pool of render threads
  // busy and costs forty times the CPU per tick. SDL takes this once, at the first window
  // surface; the environment can still ask otherwise. Wayland offers no such image: there the
  // texture is the only way to the screen, and without it no window ever appears.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "wayland") != 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  x11_ = X11Presenter::of(window);
}

void WindowScreen::copyChanged(const FrameView& frame) {
  // Only the cells whose pixels changed go to the window system: a tick's figures mostly repeat
  // their digits, and each pixel sent is scaled and drawn again by the server.
  for (const PixelRect& rect : frame.changed) {
    copyChangedCells(frame.pixels, rect, store_.data(), pending_);
  }
}

void WindowScreen::flush() {
  if (!hasPending()) return;
  if (x11_ != nullptr) {
    x11_->draw(store_.data(), pending_.rects(), redrawAll_);
    pending_.clear();
    redrawAll_ = false;
    return;
  }
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (target == nullptr) return;  // the window is going away; the next flush tries again
  for (int colour = 0; colour < COLOUR_COUNT; ++colour) {
    const Rgb& rgb = PALETTE[colour];
    mappedPalette_[colour] = SDL_MapRGB(target->format, rgb.red, rgb.green, rgb.blue);
  }
  const ScreenLayout layout = layoutFor(target->w, target->h);
  if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
  updateRects_.clear();
  if (redrawAll_) {
    SDL_FillRect(target, nullptr, mappedPalette_[0]);
    drawRect(target, layout, {0, 0, SCREEN_WIDTH, SCREEN_HEIGHT});
  } else {
    for (const PixelRect& rect : pending_.rects()) {
      const PixelRect covered = drawRect(target, layout, rect);
      if (covered.width > 0) {
        updateRects_.push_back({covered.x, covered.y, covered.width, covered.height});
      }
    }
  }
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
  if (redrawAll_) {
    SDL_UpdateWindowSurface(window_);
  } else if (!updateRects_.empty()) {
    SDL_UpdateWindowSurfaceRects(window_, updateRects_.data(),
                                 static_cast<int>(updateRects_.size()));
  }
  pending_.clear();
  redrawAll_ = false;
}

PixelRect WindowScreen::drawRect(SDL_Surface* target, const ScreenLayout& layout,
                                 const PixelRect& rect) {
  const PixelRect covered = windowRectOf(layout, rect, target->w, target->h);
  if (covered.width == 0) return covered;
  const int scale = layout.scale;
  const int bytesPerPixel = target->format->BytesPerPixel;
  const int rowLeft = layout.left + rect.x * scale;  // window x of the scaled row's first pixel
  scaledRow_.resize(static_cast<size_t>(rect.width) * scale * bytesPerPixel);
  auto* pixels = static_cast<uint8_t*>(target->pixels);
  const size_t coveredBytes = static_cast<size_t>(covered.width) * bytesPerPixel;
  const size_t skipBytes = static_cast<size_t>(covered.x - rowLeft) * bytesPerPixel;
  for (int y = rect.y; y < rect.y + rect.height; ++y) {
    // One scaled row is built once and copied to each of the scale window rows it fills.
    uint8_t* out = scaledRow_.data();
    const uint8_t* in = store_.data() + static_cast<size_t>(y) * SCREEN_WIDTH + rect.x;
    for (int x = 0; x < rect.width; ++x) {
      const uint32_t value = mappedPalette_[in[x] & 0x0F];
      for (int repeat = 0; repeat < scale; ++repeat, out += bytesPerPixel) {
        putMapped(out, value, bytesPerPixel);
      }
    }
    for (int repeat = 0; repeat < scale; ++repeat) {
      const int windowY = layout.top + y * scale + repeat;
      if (windowY < covered.y || windowY >= covered.y + covered.height) continue;
      std::memcpy(pixels + static_cast<size_t>(windowY) * target->pitch +
                      static_cast<size_t>(covered.x) * bytesPerPixel,
                  scaledRow_.data() + skipBytes, coveredBytes);
    }
  }
  return covered;
}

}  // namespace talvex
