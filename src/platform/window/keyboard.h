// The window's keyboard: SDL keyboard events in, PC keystrokes out, through the PC's 15-key
// buffer. Pure logic on event structs, so it runs without a display. The rules it shares with
// the web page live in platform/key_rules.h and platform/key_buffer.h.
#pragma once

#include <SDL.h>

#include <optional>

#include "platform/key_buffer.h"
#include "platform/pc_keys.h"
#include "platform/platform.h"

namespace talvex {

// The first key table: physical key to TALVEX's key name, for the keys that deliver their code
// from the key press itself (letters, digits and punctuation come as text instead).
std::optional<PcKey> pcKeyForScancode(SDL_Scancode scancode);

// The navigation key a keypad key stands for when it types no digit (NumLock off).
std::optional<PcKey> keypadNavigationKey(SDL_Scancode scancode);

// The one modifier the PC applies when several are held: Alt, then Ctrl, then Shift.
KeyModifier pcModifier(Uint16 sdlModifiers);

// What a batch of events asked for besides keystrokes.
struct KeyboardOutcome {
  int fullScreenToggles = 0;  // Alt+Enter and F11, which never reach the buffer
  int droppedKeys = 0;        // keystrokes that found the buffer full; each deserves a beep
  KeyboardOutcome& operator+=(const KeyboardOutcome& other);
};

class Keyboard {
 public:
  // Takes one event in arrival order; events other than key presses and text are ignored.
  KeyboardOutcome take(const SDL_Event& event);
  // Settles a keypad key still waiting to see whether a digit follows: call once the event
  // queue is drained (SDL queues a key press and its text together).
  KeyboardOutcome endOfBatch();

  // Removes and returns the oldest waiting keystroke.
  std::optional<KeyStroke> next();
  bool empty() const { return buffer_.empty(); }

 private:
  KeyboardOutcome takeKeyDown(const SDL_KeyboardEvent& key);
  KeyboardOutcome takeText(const SDL_TextInputEvent& text);
  KeyboardOutcome store(KeyStroke stroke);

  KeyBuffer buffer_;
  // A keypad key pressed a moment ago: a digit if a text event follows, else this keystroke.
  std::optional<std::optional<KeyStroke>> pendingKeypad_;
  bool textSuppressed_ = false;  // Alt or Ctrl held: the text of the press is not a character
};

}  // namespace talvex
