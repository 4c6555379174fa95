#include "platform/window/full_screen.h"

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
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display) != 0) {
    active_ = false;  // no display size to cover: stay a window
    return;
  }
  SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
  SDL_SetWindowPosition(window_, display.x, display.y);
  SDL_SetWindowSize(window_, display.w, display.h);
  SDL_RaiseWindow(window_);
}

void FullScreen::leave() {
  active_ = false;
  if (!placedItself_) {
    SDL_SetWindowFullscreen(window_, 0);
    return;
  }
  SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
  SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
}

}  // namespace talvex
