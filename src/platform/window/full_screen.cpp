/*
 * Switches the window in and out of full screen, either through SDL or by moving and resizing the
 * window itself. enter() picks the way and records it in placedItself_, which leave() and
 * screenChanged() then follow. A screen size once reported takes precedence over SDL's display
 * bounds.
 */
#include "platform/window/full_screen.h"

#include "platform/window/screen_fit.h"
#include "platform/window/x11_window_manager.h"

namespace talvex {

void FullScreen::toggle() {
  if (active_) {
    leave();
  } else {
    enter();
  }
}

void FullScreen::enter() {
  active_ = true;
  // Asked afresh each time: a window manager may have started or ended since.
  placedItself_ = !fullScreenRequestsHonoured(window_);
  if (!placedItself_) {
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  SDL_Rect display{};
  if (screen_) {
    display = {screen_->x, screen_->y, screen_->width, screen_->height};
  } else if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0) {
    active_ = false;  // no display size to cover: stay a window
    return;
  }
  // Read before cover() overwrites both; leave() restores from these values.
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  cover(display);
  SDL_RaiseWindow(window_);
}

void FullScreen::cover(const SDL_Rect& display) {
  SDL_SetWindowPosition(window_, display.x, display.y);
  SDL_SetWindowSize(window_, display.w, display.h);
}

void FullScreen::leave() {
  active_ = false;
  // Goes by what enter() recorded, not a fresh query, so the way out matches the way in.
  if (!placedItself_) {
    SDL_SetWindowFullscreen(window_, 0);
    return;
  }
  SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
  SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  if (screen_) keepInside(*screen_);  // the place it had may be off the screen since
}

void FullScreen::screenChanged(const PixelRect& screen) {
  screen_ = screen;
  if (!active_) {
    keepInside(screen);
  } else if (placedItself_) {
    cover({screen.x, screen.y, screen.width, screen.height});
  }
}

void FullScreen::keepInside(const PixelRect& screen) {
  PixelRect window{};
  SDL_GetWindowPosition(window_, &window.x, &window.y);
  SDL_GetWindowSize(window_, &window.width, &window.height);
  // On a 1920x1080 screen at 0,0, a 640x400 window at x 1800 moves to 1920 - 640 = 1280 and keeps
  // its size.
  const PixelRect inside = windowInsideScreen(window, screen);
  if (inside == window) return;
  SDL_SetWindowSize(window_, inside.width, inside.height);
  SDL_SetWindowPosition(window_, inside.x, inside.y);
}

}  // namespace talvex
