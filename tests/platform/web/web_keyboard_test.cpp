/*
 * Tests how browser key presses become PC keystrokes in a small waiting buffer. take receives a
 * press, may queue a stroke, and reports whether the press was used, dropped or meant for the
 * full-screen switch; next then hands out the strokes in turn. A separate group checks the
 * decoding that decides whether a browser's key text is a single character or a key name.
 */
#include "platform/web/web_keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talvex {
namespace {

// Separate bits, so modifiers combine: CTRL | ALT is 6. Being unscoped, the values convert to the
// unsigned argument of press without a cast.
enum Held : unsigned { NONE = 0, SHIFT = 1, CTRL = 2, ALT = 4 };

// code names the key's place on the keyboard, key is what the user's layout makes of it. The two
// differ on purpose in several cases, such as place "KeyQ" with key "a".
BrowserKey press(std::string_view code, std::string_view key, unsigned held = NONE,
                 bool repeat = false) {
  return {code, key, (held & SHIFT) != 0, (held & CTRL) != 0, (held & ALT) != 0, repeat};
}

struct PressCase {
  std::string name;
  BrowserKey press;
  std::optional<KeyStroke> expected;
};

// The cases fix which of the two names wins. With place KeyQ and key "a", Ctrl follows the layout
// and gives 1, while Alt follows the place and gives 16. Ctrl falls back to the place when the
// layout's letter is not Latin, so KeyZ gives 26. On the keypad the key text decides: Numpad7 is
// '7' or Home, depending on NumLock.
TEST(WebKeyboard, KeyPressesGiveThePcKeystrokes) {
  const std::vector<PressCase> cases = {
      {"a letter as typed", press("KeyA", "a"), KeyStroke{'a', 0}},
      {"a capital", press("KeyQ", "Q", SHIFT), KeyStroke{'Q', 0}},
      {"a layout's letter on another place", press("KeyQ", "a"), KeyStroke{'a', 0}},
      {"a digit", press("Digit7", "7"), KeyStroke{'7', 0}},
      {"punctuation", press("Comma", "<", SHIFT), KeyStroke{'<', 0}},
      {"space", press("Space", " "), KeyStroke{' ', 0}},
      {"Enter", press("Enter", "Enter"), KeyStroke{13, 0}},
      {"the keypad's Enter", press("NumpadEnter", "Enter"), KeyStroke{13, 0}},
      {"Ctrl+Enter", press("Enter", "Enter", CTRL), KeyStroke{10, 0}},
      {"Escape", press("Escape", "Escape"), KeyStroke{27, 0}},
      {"Backspace", press("Backspace", "Backspace"), KeyStroke{8, 0}},
      {"Shift+Tab", press("Tab", "Tab", SHIFT), KeyStroke{0, 15}},
      {"cursor up", press("ArrowUp", "ArrowUp"), KeyStroke{0, 72}},
      {"cursor down", press("ArrowDown", "ArrowDown"), KeyStroke{0, 80}},
      {"Ctrl+Left", press("ArrowLeft", "ArrowLeft", CTRL), KeyStroke{0, 115}},
      {"Ctrl+End", press("End", "End", CTRL), KeyStroke{0, 117}},
      {"Page Down", press("PageDown", "PageDown"), KeyStroke{0, 81}},
      {"Delete", press("Delete", "Delete"), KeyStroke{0, 83}},
      {"F1", press("F1", "F1"), KeyStroke{0, 59}},
      {"F10", press("F10", "F10"), KeyStroke{0, 68}},
      {"Shift+F2", press("F2", "F2", SHIFT), KeyStroke{0, 85}},
      {"Alt+F4", press("F4", "F4", ALT), KeyStroke{0, 107}},
      {"Ctrl+letter follows the layout", press("KeyQ", "a", CTRL), KeyStroke{1, 0}},
      {"Ctrl+letter of a non-Latin layout takes the place", press("KeyZ", "я", CTRL),
       KeyStroke{26, 0}},
      {"Alt+letter gives the place's scan code", press("KeyQ", "a", ALT), KeyStroke{0, 16}},
      {"Alt with Ctrl gives Alt's code", press("KeyA", "a", CTRL | ALT), KeyStroke{0, 30}},
      {"keypad digit with NumLock on", press("Numpad7", "7"), KeyStroke{'7', 0}},
      {"keypad Home with NumLock off", press("Numpad7", "Home"), KeyStroke{0, 71}},
      {"keypad Delete with NumLock off", press("NumpadDecimal", "Delete"), KeyStroke{0, 83}},
      {"keypad 5 with NumLock off types nothing", press("Numpad5", "Clear"), std::nullopt},
      {"Ctrl with a digit is nothing on a PC", press("Digit1", "1", CTRL), std::nullopt},
      {"a letter beyond ASCII is dropped", press("Semicolon", "é"), std::nullopt},
      {"a dead key is dropped", press("BracketLeft", "Dead"), std::nullopt},
      {"a modifier alone is nothing", press("ShiftLeft", "Shift", SHIFT), std::nullopt},
      {"F12 is no PC key", press("F12", "F12"), std::nullopt},
  };
  for (const PressCase& c : cases) {
    // A new keyboard for each case keeps a stray stroke from leaking into the next one.
    WebKeyboard keyboard;
    const BrowserKeyOutcome outcome = keyboard.take(c.press);
    EXPECT_EQ(keyboard.next(), c.expected) << c.name;
    // One press may queue one stroke at most, so the buffer must be empty now.
    EXPECT_EQ(keyboard.next(), std::nullopt) << c.name;
    EXPECT_FALSE(outcome.toggleFullScreen) << c.name;
    EXPECT_FALSE(outcome.dropped) << c.name;
    // For presses that give no stroke, the table makes no demand on whether they count as taken.
    if (c.expected) {
      EXPECT_TRUE(outcome.taken) << c.name;  // the browser must not act on it as well
    }
  }
}

// A repeat of F11 must not toggle again, or holding the key would flip the window back and forth,
// yet it is still taken so that the browser does not act on it.
TEST(WebKeyboard, F11AndAltEnterSwitchFullScreenOncePerPressAndReachNoBuffer) {
  struct Case {
    std::string name;
    BrowserKey press;
    bool toggles;
  };
  const std::vector<Case> cases = {
      {"F11", press("F11", "F11"), true},
      {"Alt+Enter", press("Enter", "Enter", ALT), true},
      {"Alt+keypad Enter", press("NumpadEnter", "Enter", ALT), true},
      {"F11 held down", press("F11", "F11", NONE, true), false},
  };
  for (const Case& c : cases) {
    WebKeyboard keyboard;
    const BrowserKeyOutcome outcome = keyboard.take(c.press);
    EXPECT_EQ(outcome.toggleFullScreen, c.toggles) << c.name;
    EXPECT_TRUE(outcome.taken) << c.name;
    EXPECT_TRUE(keyboard.empty()) << c.name;
  }
}

TEST(WebKeyboard, TheSixteenthWaitingKeyIsDroppedWithABeep) {
  WebKeyboard keyboard;
  // Fifteen strokes fill the buffer without loss, so the 'y' after them is the first to find no
  // room.
  for (int i = 0; i < 15; ++i) EXPECT_FALSE(keyboard.take(press("KeyX", "x")).dropped);
  EXPECT_TRUE(keyboard.take(press("KeyY", "y")).dropped);
  EXPECT_FALSE(keyboard.take(press("F11", "F11")).dropped);  // never buffered, never dropped
  int waiting = 0;
  while (const auto stroke = keyboard.next()) {
    // Only 'x' comes out: a full buffer refuses the newcomer and does not overwrite an older
    // stroke.
    EXPECT_EQ(*stroke, (KeyStroke{'x', 0}));
    ++waiting;
  }
  EXPECT_EQ(waiting, 15);
}

// The lead byte tells how many bytes follow, and each of those adds six bits. E2 82 AC gives
// 0x2000 + 0x80 + 0x2C = 0x20AC. The text must hold exactly that one sequence, so an empty,
// longer, truncated or malformed text yields no character.
TEST(WebKeyboard, ASingleCharacterIsDecodedFromUtf8) {
  struct Case {
    std::string text;
    std::optional<char32_t> expected;
  };
  const std::vector<Case> cases = {
      {"a", U'a'},
      {"\xC3\xA9", U'\u00E9'},              // é
      {"\xE2\x82\xAC", U'\u20AC'},          // €
      {"\xF0\x9F\x98\x80", U'\U0001F600'},  // an emoji
      {"", std::nullopt},
      {"ab", std::nullopt},        // a key name such as "Home" is no character
      {"\xC3", std::nullopt},      // cut short
      {"\x80", std::nullopt},      // a continuation byte first
      {"\xC3\x41", std::nullopt},  // not a continuation byte
  };
  for (const Case& c : cases) EXPECT_EQ(singleCharacter(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace talvex
