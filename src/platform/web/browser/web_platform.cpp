#include "platform/web/browser/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>

#include "platform/pc_timer.h"
#include "platform/web/cp437_text.h"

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
EM_JS(void, talvex_page_paint, (const uint8_t* pixels, const int* rects, int count), {
  Module.talvexPage.paint(pixels, rects, count);
});
EM_JS(void, talvex_page_say, (const char* text), {
  Module.talvexPage.say(UTF8ToString(text));
});
EM_JS(void, talvex_page_beep, (), { Module.talvexPage.beep(); });
EM_JS(void, talvex_page_ended, (), { Module.talvexPage.ended(); });
EM_JS(int, talvex_page_storage_busy, (), { return Module.talvexPage.storageBusy() ? 1 : 0; });
EM_JS(void, talvex_page_idle_sleep, (), { Module.talvexPage.idleSleep(); });
// clang-format on

namespace talvex {
namespace {

// The core working without a pause gives the browser its turn this often, so that keys, painting
// and the tab stay alive while a screen is drawn.
constexpr double BUSY_SLICE_MS = 25;
// A sleep never runs longer than this, so that a clock set back or forward is noticed promptly.
constexpr int LONGEST_SLEEP_MS = 60;

WebPlatform* thePlatform = nullptr;

ClockReading browserClock() {
  int date[3] = {1993, 1, 1};
  double milliseconds = 0;
  talvex_page_read_clock(date, &milliseconds);
  ClockReading reading;
  reading.date = {date[0], date[1], date[2]};
  // Held inside the day whatever the browser's clock says about a leap second.
  reading.microsecondsSinceMidnight =
      std::clamp<int64_t>(static_cast<int64_t>(milliseconds) * 1000, 0, 86'399'999'999);
  return reading;
}

}  // namespace

WebPlatform* currentWebPlatform() {
  return thePlatform;
}

WebPlatform::WebPlatform() {
  thePlatform = this;
  lastYieldMs_ = emscripten_get_now();
  // A black canvas rather than whatever the page shows before the first frame.
  pending_.add({0, 0, SCREEN_WIDTH, SCREEN_HEIGHT});
}

WebPlatform::~WebPlatform() {
  thePlatform = nullptr;
}

ClockReading WebPlatform::readClock() {
  service();
  ClockReading reading = browserClock();
  if (waitWatch_.plainlyWaiting()) {
    sleepUntilNextStep(reading.microsecondsSinceMidnight);
    reading = browserClock();
  }
  waitWatch_.clockRead(timerStepAt(reading.microsecondsSinceMidnight));
  return reading;
}

std::optional<KeyStroke> WebPlatform::nextKey() {
  service();
  if (keyboard_.empty() && waitWatch_.plainlyWaiting()) {
    sleepUntilNextStep(browserClock().microsecondsSinceMidnight);
  }
  const std::optional<KeyStroke> key = keyboard_.next();
  waitWatch_.keyPolled(key.has_value());
  return key;
}

void WebPlatform::present(const FrameView& frame) {
  for (const PixelRect& rect : frame.changed) {
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
      const size_t start = static_cast<size_t>(y) * SCREEN_WIDTH + rect.x;
      std::memcpy(pixels_.data() + start, frame.pixels + start, rect.width);
    }
    pending_.add(rect);
  }
  if (frame.textCells.size() == textCells_.size() &&
      !std::equal(textCells_.begin(), textCells_.end(), frame.textCells.begin())) {
    std::copy(frame.textCells.begin(), frame.textCells.end(), textCells_.begin());
    textChanged_ = true;
  }
  waitWatch_.surfaceChanged();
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

void WebPlatform::service() {
  if (emscripten_get_now() - lastYieldMs_ >= BUSY_SLICE_MS) yieldToBrowser(0);
  // A save is durable before the program goes on: the storage finishes writing it first.
  while (talvex_page_storage_busy()) yieldToBrowser(5);
  const auto now = static_cast<int64_t>(emscripten_get_now());
  if (textChanged_) {
    textChanged_ = false;
    screenText_ = screenTextOf(textCells_);
    announcer_.screenShows(screenText_, now);
  }
  if (const std::optional<std::string> announcement = announcer_.due(now)) {
    talvex_page_say(announcement->c_str());
  }
}

void WebPlatform::sleepUntilNextStep(int64_t microsecondsSinceMidnight) {
  const int64_t untilStep = microsecondsToNextStep(microsecondsSinceMidnight);
  // Rounded up, so that the core wakes in the new step rather than just before it.
  const auto sleepMs =
      static_cast<int>(std::clamp<int64_t>((untilStep + 999) / 1000, 1, LONGEST_SLEEP_MS));
  talvex_page_idle_sleep();  // counted before the page gets its turn, for the page's hooks
  yieldToBrowser(sleepMs);
  waitWatch_.slept();
}

void WebPlatform::yieldToBrowser(int milliseconds) {
  paintPending();
  emscripten_sleep(static_cast<unsigned>(milliseconds));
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
