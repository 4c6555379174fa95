#include "platform/window/window_platform.h"

#include <algorithm>
#include <string>

#include "platform/window/local_clock.h"
#include "platform/window/screen_layout.h"

namespace talvex {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Changes presented in a burst reach the screen together; a frame waits at most this long, well
// inside one timer step.
constexpr milliseconds FLUSH_INTERVAL{10};
// A sleep never runs longer than this, so that a clock set back or forward is noticed promptly.
constexpr int64_t LONGEST_SLEEP_MS = 60;

SDL_Window* openWindow() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw WindowUnavailable(std::string("cannot open the window: ") + SDL_GetError());
  }
  SDL_Rect usable{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
  // Room for the window frame, which the usable area does not leave out.
  const int scale = largestScaleWithin(usable.w, usable.h - 64);
  SDL_Window* window =
      SDL_CreateWindow("TALVEX", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       SCREEN_WIDTH * scale, SCREEN_HEIGHT * scale, SDL_WINDOW_RESIZABLE);
  if (window == nullptr) {
    const std::string reason = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw WindowUnavailable("cannot open the window: " + reason);
  }
  SDL_SetWindowMinimumSize(window, SCREEN_WIDTH, SCREEN_HEIGHT);
  return window;
}

}  // namespace

WindowPlatform::WindowPlatform(WindowOptions options) : window_(openWindow()) {
  screen_ = std::make_unique<WindowScreen>(window_);
  if (options.fullScreen) toggleFullScreen();
  SDL_StartTextInput();
  flushNow();  // a black window rather than whatever the window system leaves in it
}

WindowPlatform::~WindowPlatform() {
  restoreDisplay();
}

void WindowPlatform::restoreDisplay() {
  if (window_ == nullptr) return;
  SDL_StopTextInput();
  screen_.reset();
  SDL_DestroyWindow(window_);
  window_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

ClockReading WindowPlatform::readClock() {
  serviceEvents();
  throwIfStopped();
  if (pacer_.plainlyWaiting()) sleepUntilStepOrInput();
  flushIfDue();
  const ClockReading reading = readLocalClock();
  pacer_.clockRead(timerStepAt(reading.microsecondsSinceMidnight));
  return reading;
}

std::optional<KeyStroke> WindowPlatform::nextKey() {
  serviceEvents();
  throwIfStopped();
  if (keyboard_.empty() && pacer_.plainlyWaiting()) sleepUntilStepOrInput();
  flushIfDue();
  const std::optional<KeyStroke> key = keyboard_.next();
  pacer_.keyPolled(key.has_value());
  return key;
}

void WindowPlatform::present(const FrameView& frame) {
  if (screen_ == nullptr) return;
  screen_->copyChanged(frame);
  pacer_.surfaceChanged();
  flushIfDue();
}

void WindowPlatform::serviceEvents(bool force) {
  const auto now = steady_clock::now();
  if (!force && now - lastService_ < milliseconds(1)) return;
  lastService_ = now;
  beeper_.closeWhenDone();
  if (window_ == nullptr) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
  applyKeyboardOutcome(keyboard_.endOfBatch());
}

void WindowPlatform::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      handleWindowEvent(event.window);
      break;
    default:
      applyKeyboardOutcome(keyboard_.take(event));
      break;
  }
}

void WindowPlatform::handleWindowEvent(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_RESTORED:
      screen_->redrawAll();
      break;
    default:
      break;
  }
}

void WindowPlatform::applyKeyboardOutcome(const KeyboardOutcome& outcome) {
  for (int i = 0; i < outcome.droppedKeys; ++i) beeper_.beep();
  for (int i = 0; i < outcome.fullScreenToggles; ++i) toggleFullScreen();
}

void WindowPlatform::toggleFullScreen() {
  const bool fullScreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  SDL_SetWindowFullscreen(window_, fullScreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  screen_->redrawAll();
}

void WindowPlatform::sleepUntilStepOrInput() {
  flushNow();
  const ClockReading now = readLocalClock();
  const int64_t untilStep = microsecondsToNextStep(now.microsecondsSinceMidnight);
  // Rounded up, so that the core wakes in the new step rather than just before it.
  const int64_t sleepMs = std::clamp<int64_t>((untilStep + 999) / 1000, 1, LONGEST_SLEEP_MS);
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, static_cast<int>(sleepMs)) != 0) handle(event);
  serviceEvents(true);
  throwIfStopped();
}

void WindowPlatform::flushIfDue() {
  if (screen_ == nullptr || !screen_->hasPending()) return;
  if (steady_clock::now() - lastFlush_ >= FLUSH_INTERVAL) flushNow();
}

void WindowPlatform::flushNow() {
  if (screen_ == nullptr) return;
  screen_->flush();
  lastFlush_ = steady_clock::now();
}

void WindowPlatform::throwIfStopped() {
  if (closed_ || window_ == nullptr) throw ProgramStopped();
}

}  // namespace talvex
