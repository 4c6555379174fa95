// A build without X11 (Windows): no window is ever shown through SDL's X11 driver, so the lean
// X11 wait and the server-side scaling are never there, and the window system itself takes every
// full-screen request, lays a full screen out anew when the screen changes and reports a lost
// display as its own events.
#include "platform/window/display_loss.h"
#include "platform/window/x11_presenter.h"
#include "platform/window/x11_screen_watch.h"
#include "platform/window/x11_wait.h"
#include "platform/window/x11_window_manager.h"

namespace talvex {

std::optional<X11Wait> X11Wait::of(SDL_Window* /*window*/) {
  return std::nullopt;
}

bool X11Wait::sleep(int /*timeoutMs*/, int /*wakeFd*/) const {
  return true;
}

void X11Wait::send() const {}

struct X11Presenter::Resources {};
class X11SharedImage {};

std::unique_ptr<X11Presenter> X11Presenter::of(SDL_Window* /*window*/) {
  return nullptr;
}

X11Presenter::~X11Presenter() = default;

void X11Presenter::draw(const uint8_t* /*surface*/, std::span<const PixelRect> /*rects*/,
                        bool /*everything*/) {}

bool fullScreenRequestsHonoured(SDL_Window* /*window*/) {
  return true;
}

std::optional<X11ScreenWatch> X11ScreenWatch::of(SDL_Window* /*window*/) {
  return std::nullopt;
}

std::optional<PixelRect> X11ScreenWatch::screenAfter(const SDL_Event& /*event*/) {
  return std::nullopt;
}

struct DisplayLoss::X11Watch {};

DisplayLoss::DisplayLoss(SDL_Window* window) : window_(window) {}

DisplayLoss::~DisplayLoss() = default;

std::string DisplayLoss::connectionLost() const {
  return "";
}

bool DisplayLoss::windowDestroyed() const {
  return false;
}

void DisplayLoss::settle() const {}

}  // namespace talvex
