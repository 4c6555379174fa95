// TALVEX in a web page (Emscripten): the surface painted into the page's canvas, keys from the
// page, the beep through Web Audio, the browser's local clock, and sleeping through Asyncify while
// the core only waits. The page's script (page.js) holds the browser side of each of these.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/changed_regions.h"
#include "platform/frame_copy.h"
#include "platform/paced_waits.h"
#include "platform/platform.h"
#include "platform/web/screen_announcer.h"
#include "platform/web/touch_keys.h"
#include "platform/web/web_keyboard.h"

namespace talvex {

class WebPlatform : public Platform, private WaitingPlatform {
 public:
  // commands: the keys the touch strip offers on the program's command screens.
  explicit WebPlatform(std::span<const TouchCommand> commands);
  ~WebPlatform() override;
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  ClockReading readClock() override { return waits_.readClock(); }
  std::optional<KeyStroke> nextKey() override { return waits_.nextKey(); }
  void present(const FrameView& frame) override;
  void beep() override;
  void restoreDisplay() override;

  // A keydown from the page; returns what the page must do with it (see page.js).
  BrowserKeyOutcome takeKey(const BrowserKey& press);
  // The screen's text as it stands now (UTF-8), for the page's hooks.
  const std::string& screenText() const { return screenText_; }

 private:
  // The shared waits' side (PacedWaits). Before each call: the browser gets its turn when the
  // core has worked for a while without a pause, and the live region is updated. The sleep
  // paints the frame first.
  void beforeWaitingCall() override;
  ClockReading localClock() override;
  bool keyWaiting() const override { return !keyboard_.empty(); }
  std::optional<KeyStroke> takeKey() override { return keyboard_.next(); }
  void sleep(int64_t milliseconds) override;
  // How long a sleep without a time limit may last: until the live region's next announcement,
  // or NO_TIME_LIMIT.
  int64_t ownTimeLimitMs() const;
  void yieldToBrowser();
  void paintPending();

  SurfacePixels pixels_{};
  std::array<uint8_t, SCREEN_TEXT_ROWS * SCREEN_TEXT_COLUMNS> textCells_{};
  ChangedRegions pending_;
  bool textChanged_ = false;
  std::string screenText_;
  WebKeyboard keyboard_;
  ScreenAnnouncer announcer_;
  // A key or a tap ends the page's sleep, so it may sleep through the step between two ticks.
  PacedWaits waits_{*this, StepSkipping::BetweenTicks};
  TouchKeys touchKeys_ = TouchKeys::Commands;  // what the page's touch strip offers now
  double lastYieldMs_ = 0;
  bool ended_ = false;
};

// The one platform of the page, for the functions the page's script calls.
WebPlatform* currentWebPlatform();

}  // namespace talvex
