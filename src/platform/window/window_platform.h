// TALVEX in a desktop window through SDL2: the surface scaled by whole numbers, the keyboard
// as a PC delivers it, the beep, and the real clock, with sleeping while the core only waits.
#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/native/local_clock.h"
#include "platform/native/stop_signals.h"
#include "platform/paced_waits.h"
#include "platform/platform.h"
#include "platform/window/beeper.h"
#include "platform/window/display_loss.h"
#include "platform/window/full_screen.h"
#include "platform/window/keyboard.h"
#include "platform/window/pointer_hider.h"
#include "platform/window/window_screen.h"
#include "platform/window/x11_screen_watch.h"
#include "platform/window/x11_wait.h"

namespace talvex {

// The window could not be opened (no display, no video driver); what() is one line.
class WindowUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How the window starts.
struct WindowOptions {
  bool fullScreen = false;  // full screen from the start (a kiosk, a classroom display)
};

class WindowPlatform : public Platform, private WaitingPlatform {
 public:
  // Opens the window "TALVEX" at the largest whole-number scale that fits the desktop, or full
  // screen, on the X11 or Wayland display that DISPLAY or WAYLAND_DISPLAY names (or on the video
  // driver SDL_VIDEODRIVER names). Throws WindowUnavailable when there is no display to open it
  // on. From here on SIGINT and SIGTERM stop the program as the window's close does.
  explicit WindowPlatform(WindowOptions options = {});
  ~WindowPlatform() override;
  WindowPlatform(const WindowPlatform&) = delete;
  WindowPlatform& operator=(const WindowPlatform&) = delete;

  // Both throw ProgramStopped once the window has been closed or a stop signal has arrived, or
  // the display has gone (see displayLost).
  ClockReading readClock() override { return waits_.readClock(); }
  std::optional<KeyStroke> nextKey() override { return waits_.nextKey(); }
  void present(const FrameView& frame) override;
  void beep() override { beeper_.beep(); }
  void restoreDisplay() override;

  // The surface as the window last received it; for tests.
  const WindowScreen& screen() const { return *screen_; }
  SDL_Window* window() const { return window_; }
  bool fullScreen() const { return fullScreen_.active(); }
  // Why the program was stopped when its display went away under it (a Wayland compositor that
  // ended), as one line; empty when it ended as the user asked.
  const std::string& displayLost() const { return displayLost_; }

 private:
  // The shared waits' side (PacedWaits): events, the stop and due frames before each call; the
  // sleep in the window system's event wait, ended by any event or a stop signal.
  void beforeWaitingCall() override;
  ClockReading localClock() override;
  bool keyWaiting() const override { return !keyboard_.empty(); }
  std::optional<KeyStroke> takeKey() override { return keyboard_.next(); }
  void sleep(int64_t milliseconds) override;
  // How long a sleep without a time limit may last, for the window's own timed upkeep (hiding
  // the resting pointer, closing the sound device): NO_TIME_LIMIT when there is none.
  int64_t ownTimeLimitMs() const;

  // Reads what arrived from the window system; at most once every SERVICE_INTERVAL (10 ms).
  void serviceEvents();
  // Handles the events already read, without asking the window system again.
  void handleQueuedEvents();
  void handle(const SDL_Event& event);
  void handleWindowEvent(const SDL_WindowEvent& event);
  void applyKeyboardOutcome(const KeyboardOutcome& outcome);
  // Sends pending changes towards the screen once a little time has passed since the last time.
  // On X11 they are queued for the server and go out with the next wait or event service.
  void flushIfDue();
  void flushNow();
  // Sends pending changes to the screen now.
  void flushAndSend();
  void throwIfStopped();
  void toggleFullScreen();
  // Lays the window out anew when the event says the screen changed its size.
  void followScreen(const SDL_Event& event);

  StopSignals stopSignals_;  // first: caught before the window opens, until it has gone
  SDL_Window* window_ = nullptr;
  std::unique_ptr<WindowScreen> screen_;
  FullScreen fullScreen_;
  PointerHider pointer_;
  Beeper beeper_;
  Keyboard keyboard_;
  PacedWaits waits_{*this, StepSkipping::BetweenTicks};
  LocalClockReader clockReader_;
  std::optional<X11Wait> x11Wait_;  // the lean wait where the window is on X11
  std::optional<X11ScreenWatch> screenWatch_;
  // Until the video is shut down: X errors about a window destroyed from outside come till then.
  std::unique_ptr<DisplayLoss> displayLoss_;
  bool closed_ = false;
  std::string displayLost_;
  std::chrono::steady_clock::time_point lastService_{};
  std::chrono::steady_clock::time_point lastFlush_{};
};

}  // namespace talvex
