#include "platform/window/window_platform.h"

#include <algorithm>
#include <string>

#include "platform/native/local_clock.h"
#include "platform/native/screen_layout.h"
#include "platform/window/video_start.h"

namespace talvex {
namespace {

using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Changes presented in a burst reach the screen together; a frame waits at most this long, well
// inside one timer step.
constexpr milliseconds FLUSH_INTERVAL{10};
// A core that is busy, not waiting, has the window system's events read this often: soon enough
// for keys and the close, seldom enough that a tick's work does not read them again after the
// wait that began it.
constexpr milliseconds SERVICE_INTERVAL{10};

SDL_Window* openWindow() {
  startVideo();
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
    throw WindowUnavailable(videoFailure(reason));
  }
  SDL_SetWindowMinimumSize(window, SCREEN_WIDTH, SCREEN_HEIGHT);
  return window;
}

void pushQuit() {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);  // from any thread; it wakes a wait in progress
}

void showPointer(bool shown) {
  SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace

WindowPlatform::WindowPlatform(WindowOptions options)
    : window_(openWindow()), fullScreen_(window_), pointer_(showPointer) {
  displayLoss_ = std::make_unique<DisplayLoss>(window_);
  screen_ = std::make_unique<WindowScreen>(window_);
  if (options.fullScreen) toggleFullScreen();
  SDL_StartTextInput();
  stopSignals_.startWaking(pushQuit);
  x11Wait_ = X11Wait::of(window_);
  screenWatch_ = X11ScreenWatch::of(window_);
  flushAndSend();  // a black window rather than whatever the window system leaves in it
}

WindowPlatform::~WindowPlatform() {
  restoreDisplay();
}

void WindowPlatform::restoreDisplay() {
  if (window_ == nullptr) return;
  stopSignals_.stopWaking();  // before SDL's events go away
  x11Wait_.reset();
  SDL_StopTextInput();
  screen_.reset();
  SDL_DestroyWindow(window_);
  window_ = nullptr;
  displayLoss_->settle();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  displayLoss_.reset();
}

void WindowPlatform::beforeWaitingCall() {
  serviceEvents();
  throwIfStopped();
  flushIfDue();
}

ClockReading WindowPlatform::localClock() {
  return clockReader_.readingOf(std::chrono::system_clock::now());
}

void WindowPlatform::present(const FrameView& frame) {
  if (screen_ == nullptr) return;
  screen_->copyChanged(frame);
  waits_.surfaceChanged();
  flushIfDue();
}

void WindowPlatform::serviceEvents() {
  const auto now = steady_clock::now();
  if (now - lastService_ < SERVICE_INTERVAL) return;
  lastService_ = now;
  beeper_.closeWhenDone();
  if (window_ == nullptr) return;
  // What was drawn since goes out too: a wait sends it as well, but a busy core may not wait.
  if (x11Wait_) x11Wait_->send();
  SDL_PumpEvents();
  handleQueuedEvents();
  pointer_.check(now);
}

void WindowPlatform::handleQueuedEvents() {
  if (window_ == nullptr) return;
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(event);
  applyKeyboardOutcome(keyboard_.endOfBatch());
}

void WindowPlatform::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      displayLost_ = displayLoss_->connectionLost();
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      handleWindowEvent(event.window);
      break;
    case SDL_MOUSEMOTION:
      pointer_.moved(steady_clock::now());
      break;
    case SDL_SYSWMEVENT:
      followScreen(event);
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
  fullScreen_.toggle();
  pointer_.fullScreenChanged(fullScreen_.active(), steady_clock::now());
  screen_->redrawAll();
}

void WindowPlatform::followScreen(const SDL_Event& event) {
  const std::optional<PixelRect> screen =
      screenWatch_ ? screenWatch_->screenAfter(event) : std::nullopt;
  if (!screen) return;
  fullScreen_.screenChanged(*screen);
  screen_->redrawAll();
}

void WindowPlatform::sleep(int64_t milliseconds) {
  flushNow();
  const int timeoutMs =
      static_cast<int>(milliseconds == NO_TIME_LIMIT ? ownTimeLimitMs() : milliseconds);
  if (x11Wait_) {
    // A wait that ends with nothing from the server leaves nothing to read.
    if (x11Wait_->sleep(timeoutMs, stopSignals_.wakeFd())) SDL_PumpEvents();
  } else {
    SDL_Event event;
    // This wait reads the window system's events itself; the rest of what it read is handled
    // without reading again.
    if (SDL_WaitEventTimeout(&event, timeoutMs) != 0) handle(event);
  }
  handleQueuedEvents();
  lastService_ = steady_clock::now();
  pointer_.check(lastService_);
  beeper_.closeWhenDone();
  throwIfStopped();
}

int64_t WindowPlatform::ownTimeLimitMs() const {
  const auto now = steady_clock::now();
  int64_t limit = NO_TIME_LIMIT;
  const auto keep = [&limit](int64_t ms) {
    limit = limit == NO_TIME_LIMIT ? ms : std::min(limit, ms);
  };
  if (const auto hides = pointer_.hidesAt()) {
    keep(std::chrono::ceil<milliseconds>(*hides - now).count());
  }
  if (const auto closes = beeper_.closesInMs()) keep(*closes);
  return limit == NO_TIME_LIMIT ? limit : std::max<int64_t>(limit, 1);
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

void WindowPlatform::flushAndSend() {
  flushNow();
  if (x11Wait_) x11Wait_->send();
}

void WindowPlatform::throwIfStopped() {
  if (displayLoss_ != nullptr && displayLoss_->windowDestroyed()) closed_ = true;
  if (closed_ || window_ == nullptr || stopSignals_.requested()) throw ProgramStopped();
}

}  // namespace talvex
