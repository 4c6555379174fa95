#include "platform/web/browser/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <string>

#include "platform/changed_cells.h"
#include "platform/palette.h"
#include "platform/web/cp437_text.h"
#include "platform/web/touch_keys.h"

// The browser side of the platform, in page.js (Module.talvexPage).
// clang-format off
EM_JS(void, talvex_page_read_clock, (int* date, double* millisecondsSinceMidnight), {
  const now = Module.talvexPage.now();
  HEAP32[date >> 2] = now.getFullYear();
  HEAP32[(date >> 2) + 1] = now.getMonth() + 1;
  HEAP32[(date >> 2) + 2] = now.getDate();
  HEAPF64[millisecondsSinceMidnight >> 3] =
      ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 +
      now.getMilliseconds();
});
EM_JS(void, talvex_page_use_palette, (const uint8_t* rgb, int count), {
  Module.talvexPage.usePalette(rgb, count);
});
EM_JS(void, talvex_page_paint, (const uint8_t* pixels, const int* rects, int count), {
  Module.talvexPage.paint(pixels, rects, count);
});
EM_JS(void, talvex_page_say, (const char* text), {
  Module.talvexPage.say(UTF8ToString(text));
});
EM_JS(void, talvex_page_beep, (), { Module.talvexPage.beep(); });
EM_JS(void, talvex_page_ended, (), { Module.talvexPage.ended(); });
EM_JS(void, talvex_page_touch_keys, (const char* name), {
  Module.talvexPage.touchKeys(UTF8ToString(name));
});
EM_JS(void, talvex_page_command_keys, (const char* lines), {
  if (window.talvexTouchStrip) window.talvexTouchStrip.setCommands(UTF8ToString(lines));
});
EM_JS(void, talvex_page_idle_sleep, (), { Module.talvexPage.idleSleep(); });
// clang-format on

// The program's sleep while it waits (page_sleep.js): until the time passes, or with a time of -1
// without a timer, and ended early by a key, a tap, the tab shown or hidden, or another tab's
// change to the store.
extern "C" void talvex_page_sleep(int milliseconds);

namespace talvex {
namespace {

// The core working without a pause gives the browser its turn this often, so that keys, painting
// and the tab stay alive while a screen is drawn.
constexpr double BUSY_SLICE_MS = 25;

WebPlatform* thePlatform = nullptr;

ClockReading browserClock() {
  int date[3] = {1993, 1, 1};
  double milliseconds = 0;
  talvex_page_read_clock(date, &milliseconds);
  ClockReading reading;
  reading.date = {date[0], date[1], date[2]};
  // Held inside the day whatever the browser's clock says about a leap second.
  reading.microsecondsSinceMidnight =
      std::clamp<int64_t>(static_cast<int64_t>(milliseconds) * 1000, 0, MICROSECONDS_PER_DAY - 1);
  return reading;
}

}  // namespace

WebPlatform* currentWebPlatform() {
  return thePlatform;
}

WebPlatform::WebPlatform(std::span<const TouchCommand> commands) {
  thePlatform = this;
  talvex_page_command_keys(touchCommandsText(commands).c_str());
  lastYieldMs_ = emscripten_get_now();
  // The page paints with the program's own palette, red, green and blue a byte each.
  static_assert(sizeof(Rgb) == 3);
  talvex_page_use_palette(reinterpret_cast<const uint8_t*>(PALETTE.data()), COLOUR_COUNT);
  // A black canvas rather than whatever the page shows before the first frame.
  pending_.add({0, 0, SCREEN_WIDTH, SCREEN_HEIGHT});
}

WebPlatform::~WebPlatform() {
  thePlatform = nullptr;
}

void WebPlatform::present(const FrameView& frame) {
  // Only the cells whose pixels changed are painted: a figure printed anew mostly repeats itself.
  for (const PixelRect& rect : frame.changed) {
    copyChangedCells(frame.pixels, rect, pixels_.data(), pending_);
  }
  if (frame.textCells.size() == textCells_.size() &&
      !std::equal(textCells_.begin(), textCells_.end(), frame.textCells.begin())) {
    std::copy(frame.textCells.begin(), frame.textCells.end(), textCells_.begin());
    textChanged_ = true;
  }
  waits_.surfaceChanged();
}

void WebPlatform::beep() {
  talvex_page_beep();
}

void WebPlatform::restoreDisplay() {
  if (ended_) return;
  ended_ = true;
  paintPending();
  talvex_page_ended();
}

BrowserKeyOutcome WebPlatform::takeKey(const BrowserKey& press) {
  if (ended_) return {};
  return keyboard_.take(press);
}

ClockReading WebPlatform::localClock() {
  return browserClock();
}

void WebPlatform::beforeWaitingCall() {
  if (emscripten_get_now() - lastYieldMs_ >= BUSY_SLICE_MS) yieldToBrowser();
  const auto now = static_cast<int64_t>(emscripten_get_now());
  if (textChanged_) {
    textChanged_ = false;
    screenText_ = screenTextOf(textCells_);
    announcer_.screenShows(screenText_, now);
    const TouchKeys keys = touchKeysFor(screenText_);
    if (keys != touchKeys_) {
      touchKeys_ = keys;
      talvex_page_touch_keys(std::string(touchKeysName(keys)).c_str());
    }
  }
  if (const std::optional<std::string> announcement = announcer_.due(now)) {
    talvex_page_say(announcement->c_str());
  }
}

void WebPlatform::sleep(int64_t milliseconds) {
  talvex_page_idle_sleep();  // counted before the page gets its turn, for the page's hooks
  paintPending();
  talvex_page_sleep(
      static_cast<int>(milliseconds == NO_TIME_LIMIT ? ownTimeLimitMs() : milliseconds));
  lastYieldMs_ = emscripten_get_now();
}

int64_t WebPlatform::ownTimeLimitMs() const {
  const std::optional<int64_t> dueAt = announcer_.nextDueAt();
  if (!dueAt) return NO_TIME_LIMIT;
  return std::max<int64_t>(*dueAt - static_cast<int64_t>(emscripten_get_now()), 1);
}

void WebPlatform::yieldToBrowser() {
  paintPending();
  emscripten_sleep(0);
  lastYieldMs_ = emscripten_get_now();
}

void WebPlatform::paintPending() {
  if (pending_.empty()) return;
  std::array<int, (ChangedRegions::CAPACITY + 1) * 4> rects{};
  int count = 0;
  for (const PixelRect& rect : pending_.rects()) {
    rects[count * 4] = rect.x;
    rects[count * 4 + 1] = rect.y;
    rects[count * 4 + 2] = rect.width;
    rects[count * 4 + 3] = rect.height;
    ++count;
  }
  talvex_page_paint(pixels_.data(), rects.data(), count);
  pending_.clear();
}

}  // namespace talvex

// Called by page.js.
extern "C" {

// A keydown, its KeyboardEvent.code and .key written as UTF-8 into the two buffers below (at most
// KEY_TEXT_BYTES with the terminating zero); flags 1 Shift, 2 Ctrl, 4 Alt, 8 held down (repeat).
// Returns 1 to switch full screen, 2 to beep (the buffer was full), 4 when the browser must not
// act on the key.
constexpr int KEY_TEXT_BYTES = 64;
char keyCode[KEY_TEXT_BYTES];
char keyText[KEY_TEXT_BYTES];
EMSCRIPTEN_KEEPALIVE char* talvex_key_code() {
  return keyCode;
}
EMSCRIPTEN_KEEPALIVE char* talvex_key_text() {
  return keyText;
}
EMSCRIPTEN_KEEPALIVE int talvex_take_key(int flags) {
  talvex::WebPlatform* platform = talvex::currentWebPlatform();
  if (platform == nullptr) return 0;
  keyCode[KEY_TEXT_BYTES - 1] = '\0';
  keyText[KEY_TEXT_BYTES - 1] = '\0';
  const talvex::BrowserKeyOutcome outcome = platform->takeKey(
      {keyCode, keyText, (flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0, (flags & 8) != 0});
  return (outcome.toggleFullScreen ? 1 : 0) | (outcome.dropped ? 2 : 0) | (outcome.taken ? 4 : 0);
}

// The screen's text as it stands, UTF-8, valid until the program next runs.
EMSCRIPTEN_KEEPALIVE const char* talvex_screen_text() {
  talvex::WebPlatform* platform = talvex::currentWebPlatform();
  return platform == nullptr ? "" : platform->screenText().c_str();
}

}  // extern "C"
