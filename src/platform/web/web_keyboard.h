// The page's keyboard: key presses as the browser reports them in, PC keystrokes out, through the
// PC's 15-key buffer. Pure logic, so it is tested natively; the page's script hands every keydown
// to take().
#pragma once

#include <optional>
#include <string_view>

#include "platform/key_buffer.h"
#include "platform/pc_keys.h"
#include "platform/platform.h"

namespace talvex {

// One keydown as the browser reports it.
struct BrowserKey {
  std::string_view code;  // KeyboardEvent.code: the key's place ("KeyA", "Numpad7", "F1")
  std::string_view key;   // KeyboardEvent.key, UTF-8: what it types ("a", "7") or its name ("Home")
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool repeat = false;  // held down
};

// What a key press asked for besides a keystroke.
struct BrowserKeyOutcome {
  bool toggleFullScreen = false;  // F11 or Alt+Enter, which never reach the buffer
  bool dropped = false;           // a keystroke found the buffer full: beep
  bool taken = false;             // the program used the key: the browser must not act on it
};

// The first key table for the browser: KeyboardEvent.code to TALVEX's key name, for the keys that
// deliver their code from the press itself (letters, digits and punctuation come as typed text).
std::optional<PcKey> pcKeyForBrowserCode(std::string_view code);

// The one Unicode character that text holds (UTF-8), or nothing when it holds none or several.
std::optional<char32_t> singleCharacter(std::string_view text);

class WebKeyboard {
 public:
  BrowserKeyOutcome take(const BrowserKey& press);
  // Removes and returns the oldest waiting keystroke.
  std::optional<KeyStroke> next() { return buffer_.next(); }
  bool empty() const { return buffer_.empty(); }

 private:
  BrowserKeyOutcome store(std::optional<KeyStroke> stroke);

  KeyBuffer buffer_;
};

}  // namespace talvex
