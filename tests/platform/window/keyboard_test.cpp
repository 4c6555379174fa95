/*
 * Feeds made-up SDL events to a Keyboard and checks the PC keystrokes that come out, the
 * full-screen toggles and the keys dropped when the buffer is full. Events go in through take,
 * which reports toggles and drops as a KeyboardOutcome; endOfBatch settles a keypad key still held
 * back, and next hands out the strokes in order. Outcomes add up with +=, so a test can sum them
 * over a batch. No window or real keyboard is involved.
 */
#include "platform/window/keyboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace talvex {
namespace {

// The modifiers are the state SDL would report with the key, so a case for Ctrl+C needs no
// separate event for Ctrl. Pass layoutKey only where the printed letter differs from the key's
// place.
SDL_Event keyDown(SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE, bool repeat = false,
                  SDL_Keycode layoutKey = SDLK_UNKNOWN) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.repeat = repeat ? 1 : 0;
  event.key.keysym.scancode = scancode;
  event.key.keysym.mod = modifiers;
  // Letter scancodes and letter keycodes both run in alphabetical order, so SDL_SCANCODE_C, two
  // after A, becomes SDLK_c. Keys other than letters keep SDLK_UNKNOWN.
  if (layoutKey == SDLK_UNKNOWN && scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    layoutKey = SDLK_a + (scancode - SDL_SCANCODE_A);  // the US layout
  }
  event.key.keysym.sym = layoutKey;
  return event;
}

// Built from keyDown so that the release carries the same key data as the press.
SDL_Event keyUp(SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE) {
  SDL_Event event = keyDown(scancode, modifiers);
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  return event;
}

// SDL sends typed characters apart from the key press, so a case for a typed letter needs both
// events. The event starts zeroed and the last byte is left alone, which keeps the text terminated
// even when it is cut to fit.
SDL_Event text(const char* typed) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, typed, sizeof(event.text.text) - 1);
  return event;
}

struct FeedResult {
  std::vector<KeyStroke> strokes;
  KeyboardOutcome outcome;
};

// Feeds the events as one batch, as the platform does between two drains of SDL's queue.
FeedResult feed(Keyboard& keyboard, const std::vector<SDL_Event>& events) {
  FeedResult result;
  for (const SDL_Event& event : events) result.outcome += keyboard.take(event);
  // A keypad digit or point is held back, because the text that may follow decides whether it
  // types a character or acts as a cursor key. Without this call a lone keypad 7 would still be
  // pending and its Home would be missing from the strokes.
  result.outcome += keyboard.endOfBatch();
  while (const auto stroke = keyboard.next()) result.strokes.push_back(*stroke);
  return result;
}

// An expected stroke is a character with 0 after it, or 0 followed by the code of a key that has
// no character. An empty list means that the events must give nothing.
struct TranslationCase {
  std::string what;
  std::vector<SDL_Event> events;
  std::vector<KeyStroke> expected;
};

// A letter's press gives nothing by itself; its text does, or "a typed" would yield two strokes.
// With Ctrl or Alt it is the other way round: the press gives the stroke, and text that arrives
// while Alt is down is dropped until Alt's release. Ctrl goes by the printed letter and gives its
// place in the alphabet (C is 3, Z is 26), while Alt goes by the key's place on the board.
TEST(Keyboard, DeliversThePcCodesOfEachKey) {
  // Function keys count up from a base for each modifier: F1 is 59 plain, 94 with Ctrl and 104
  // with Alt, so Ctrl+F3 is 94 + 2 = 96 and Alt+F10 is 104 + 9 = 113. Shift+F2 at 85 follows the
  // same rule from 84. The keypad point typed with its text carries no KMOD_NUM, so there the text
  // alone makes it a character.
  const std::vector<TranslationCase> cases = {
      {"a typed", {keyDown(SDL_SCANCODE_A), text("a")}, {{'a', 0}}},
      {"A typed with Shift", {keyDown(SDL_SCANCODE_A, KMOD_LSHIFT), text("A")}, {{'A', 0}}},
      {"digit row", {keyDown(SDL_SCANCODE_7), text("7")}, {{'7', 0}}},
      {"space", {keyDown(SDL_SCANCODE_SPACE), text(" ")}, {{' ', 0}}},
      {"Enter", {keyDown(SDL_SCANCODE_RETURN)}, {{13, 0}}},
      {"keypad Enter", {keyDown(SDL_SCANCODE_KP_ENTER)}, {{13, 0}}},
      {"Escape", {keyDown(SDL_SCANCODE_ESCAPE)}, {{27, 0}}},
      {"Backspace", {keyDown(SDL_SCANCODE_BACKSPACE)}, {{8, 0}}},
      {"Tab", {keyDown(SDL_SCANCODE_TAB)}, {{9, 0}}},
      {"Shift+Tab", {keyDown(SDL_SCANCODE_TAB, KMOD_RSHIFT)}, {{0, 15}}},
      {"Up", {keyDown(SDL_SCANCODE_UP)}, {{0, 72}}},
      {"Down", {keyDown(SDL_SCANCODE_DOWN)}, {{0, 80}}},
      {"Left", {keyDown(SDL_SCANCODE_LEFT)}, {{0, 75}}},
      {"Right", {keyDown(SDL_SCANCODE_RIGHT)}, {{0, 77}}},
      {"Home", {keyDown(SDL_SCANCODE_HOME)}, {{0, 71}}},
      {"End", {keyDown(SDL_SCANCODE_END)}, {{0, 79}}},
      {"Page Up", {keyDown(SDL_SCANCODE_PAGEUP)}, {{0, 73}}},
      {"Page Down", {keyDown(SDL_SCANCODE_PAGEDOWN)}, {{0, 81}}},
      {"Insert", {keyDown(SDL_SCANCODE_INSERT)}, {{0, 82}}},
      {"Delete", {keyDown(SDL_SCANCODE_DELETE)}, {{0, 83}}},
      {"Shift+Up", {keyDown(SDL_SCANCODE_UP, KMOD_LSHIFT)}, {{0, 72}}},
      {"Ctrl+Left", {keyDown(SDL_SCANCODE_LEFT, KMOD_LCTRL)}, {{0, 115}}},
      {"Ctrl+Right", {keyDown(SDL_SCANCODE_RIGHT, KMOD_RCTRL)}, {{0, 116}}},
      {"Ctrl+End", {keyDown(SDL_SCANCODE_END, KMOD_LCTRL)}, {{0, 117}}},
      {"Ctrl+Page Down", {keyDown(SDL_SCANCODE_PAGEDOWN, KMOD_LCTRL)}, {{0, 118}}},
      {"Ctrl+Home", {keyDown(SDL_SCANCODE_HOME, KMOD_LCTRL)}, {{0, 119}}},
      {"Ctrl+Page Up", {keyDown(SDL_SCANCODE_PAGEUP, KMOD_LCTRL)}, {{0, 132}}},
      {"F1", {keyDown(SDL_SCANCODE_F1)}, {{0, 59}}},
      {"F10", {keyDown(SDL_SCANCODE_F10)}, {{0, 68}}},
      {"Shift+F2", {keyDown(SDL_SCANCODE_F2, KMOD_LSHIFT)}, {{0, 85}}},
      {"Ctrl+F3", {keyDown(SDL_SCANCODE_F3, KMOD_LCTRL)}, {{0, 96}}},
      {"Alt+F10", {keyDown(SDL_SCANCODE_F10, KMOD_LALT)}, {{0, 113}}},
      {"Alt+Shift+F1: Alt wins", {keyDown(SDL_SCANCODE_F1, KMOD_LALT | KMOD_LSHIFT)}, {{0, 104}}},
      {"Ctrl+Shift+F1: Ctrl wins", {keyDown(SDL_SCANCODE_F1, KMOD_LCTRL | KMOD_LSHIFT)}, {{0, 94}}},
      {"Ctrl+A", {keyDown(SDL_SCANCODE_A, KMOD_LCTRL)}, {{1, 0}}},
      {"Ctrl+C", {keyDown(SDL_SCANCODE_C, KMOD_RCTRL)}, {{3, 0}}},
      {"Ctrl+Z", {keyDown(SDL_SCANCODE_Z, KMOD_LCTRL)}, {{26, 0}}},
      {"Ctrl+Shift+C is still Ctrl+C",
       {keyDown(SDL_SCANCODE_C, KMOD_LCTRL | KMOD_LSHIFT)},
       {{3, 0}}},
      // On a French layout the key in the place of Q is printed A.
      {"Ctrl follows the printed letter",
       {keyDown(SDL_SCANCODE_Q, KMOD_LCTRL, false, SDLK_a)},
       {{1, 0}}},
      {"Alt+Q drops its text", {keyDown(SDL_SCANCODE_Q, KMOD_LALT), text("q")}, {{0, 16}}},
      {"Alt+P", {keyDown(SDL_SCANCODE_P, KMOD_LALT), text("p")}, {{0, 25}}},
      {"Alt+A", {keyDown(SDL_SCANCODE_A, KMOD_RALT), text("a")}, {{0, 30}}},
      {"Alt+L", {keyDown(SDL_SCANCODE_L, KMOD_LALT), text("l")}, {{0, 38}}},
      {"Alt+Z", {keyDown(SDL_SCANCODE_Z, KMOD_LALT), text("z")}, {{0, 44}}},
      {"Alt+M", {keyDown(SDL_SCANCODE_M, KMOD_LALT), text("m")}, {{0, 50}}},
      {"Alt follows the key's place",
       {keyDown(SDL_SCANCODE_Q, KMOD_LALT, false, SDLK_a), text("a")},
       {{0, 16}}},
      {"Ctrl+digit types nothing", {keyDown(SDL_SCANCODE_1, KMOD_LCTRL), text("1")}, {}},
      {"Alt+Up", {keyDown(SDL_SCANCODE_UP, KMOD_LALT)}, {{0, 152}}},
      {"Ctrl+Delete", {keyDown(SDL_SCANCODE_DELETE, KMOD_LCTRL)}, {{0, 147}}},
      {"Ctrl+Enter is a line feed", {keyDown(SDL_SCANCODE_RETURN, KMOD_LCTRL)}, {{10, 0}}},
      {"Alt+Tab has no PC code", {keyDown(SDL_SCANCODE_TAB, KMOD_LALT)}, {}},
      {"text after Alt is released counts again",
       {keyDown(SDL_SCANCODE_X, KMOD_LALT), text("x"), keyUp(SDL_SCANCODE_LALT), text("y")},
       {{0, 45}, {'y', 0}}},
      {"keypad digit with NumLock", {keyDown(SDL_SCANCODE_KP_7, KMOD_NUM), text("7")}, {{'7', 0}}},
      {"keypad 7 without NumLock is Home", {keyDown(SDL_SCANCODE_KP_7)}, {{0, 71}}},
      {"keypad 8 is Up", {keyDown(SDL_SCANCODE_KP_8)}, {{0, 72}}},
      {"keypad 9 is Page Up", {keyDown(SDL_SCANCODE_KP_9)}, {{0, 73}}},
      {"keypad 4 is Left", {keyDown(SDL_SCANCODE_KP_4)}, {{0, 75}}},
      {"keypad 6 is Right", {keyDown(SDL_SCANCODE_KP_6)}, {{0, 77}}},
      {"keypad 1 is End", {keyDown(SDL_SCANCODE_KP_1)}, {{0, 79}}},
      {"keypad 2 is Down", {keyDown(SDL_SCANCODE_KP_2)}, {{0, 80}}},
      {"keypad 3 is Page Down", {keyDown(SDL_SCANCODE_KP_3)}, {{0, 81}}},
      {"keypad 0 is Insert", {keyDown(SDL_SCANCODE_KP_0)}, {{0, 82}}},
      {"keypad point is Delete", {keyDown(SDL_SCANCODE_KP_PERIOD)}, {{0, 83}}},
      {"keypad point with NumLock", {keyDown(SDL_SCANCODE_KP_PERIOD), text(".")}, {{'.', 0}}},
      {"keypad 5 without NumLock gives nothing", {keyDown(SDL_SCANCODE_KP_5)}, {}},
      {"Ctrl+keypad 9 is Ctrl+Page Up", {keyDown(SDL_SCANCODE_KP_9, KMOD_LCTRL)}, {{0, 132}}},
      {"keypad plus types its character", {keyDown(SDL_SCANCODE_KP_PLUS), text("+")}, {{'+', 0}}},
      {"two keypad keys without digits in a row",
       {keyDown(SDL_SCANCODE_KP_7), keyUp(SDL_SCANCODE_KP_7), keyDown(SDL_SCANCODE_KP_8)},
       {{0, 71}, {0, 72}}},
      {"held key repeats",
       {keyDown(SDL_SCANCODE_DOWN), keyDown(SDL_SCANCODE_DOWN, KMOD_NONE, true),
        keyDown(SDL_SCANCODE_DOWN, KMOD_NONE, true)},
       {{0, 80}, {0, 80}, {0, 80}}},
      {"held letter repeats through its text",
       {keyDown(SDL_SCANCODE_B), text("b"), keyDown(SDL_SCANCODE_B, KMOD_NONE, true), text("b")},
       {{'b', 0}, {'b', 0}}},
      {"several characters in one text event", {text("q7")}, {{'q', 0}, {'7', 0}}},
      {"characters outside ASCII are not typed", {text("\xC3\xA9")}, {}},
      {"modifier keys alone give nothing", {keyDown(SDL_SCANCODE_LSHIFT, KMOD_LSHIFT)}, {}},
  };
  for (const TranslationCase& testCase : cases) {
    // A new keyboard for each case, since a held Alt or a pending keypad key would otherwise carry
    // over into the next one.
    Keyboard keyboard;
    const FeedResult result = feed(keyboard, testCase.events);
    EXPECT_EQ(result.strokes, testCase.expected) << testCase.what;
    // None of these keys may toggle full screen, not even Ctrl+Enter or Alt+F10, which lie close
    // to the ones that do.
    EXPECT_EQ(result.outcome.fullScreenToggles, 0) << testCase.what;
  }
}

// The toggle is reported in the outcome instead of as a stroke, with either Alt key and either
// Enter; Shift does not change F11.
TEST(Keyboard, FullScreenKeysNeverReachTheBuffer) {
  const std::vector<std::pair<std::string, SDL_Event>> toggles = {
      {"Alt+Enter", keyDown(SDL_SCANCODE_RETURN, KMOD_LALT)},
      {"Alt+keypad Enter", keyDown(SDL_SCANCODE_KP_ENTER, KMOD_RALT)},
      {"F11", keyDown(SDL_SCANCODE_F11)},
      {"Shift+F11", keyDown(SDL_SCANCODE_F11, KMOD_LSHIFT)},
  };
  for (const auto& [what, event] : toggles) {
    Keyboard keyboard;
    const FeedResult result = feed(keyboard, {event});
    EXPECT_EQ(result.outcome.fullScreenToggles, 1) << what;
    EXPECT_TRUE(result.strokes.empty()) << what;
  }
}

// Repeats are swallowed whole: they neither toggle nor leave a stroke. If each one counted, a held
// key would flip the window back and forth.
TEST(Keyboard, AHeldFullScreenKeyTogglesOnce) {
  Keyboard keyboard;
  const FeedResult result =
      feed(keyboard, {keyDown(SDL_SCANCODE_F11), keyDown(SDL_SCANCODE_F11, KMOD_NONE, true),
                      keyDown(SDL_SCANCODE_F11, KMOD_NONE, true)});
  EXPECT_EQ(result.outcome.fullScreenToggles, 1);
  EXPECT_TRUE(result.strokes.empty());
}

TEST(Keyboard, HoldsFifteenKeystrokesAndDropsTheSixteenthForABeep) {
  Keyboard keyboard;
  KeyboardOutcome outcome;
  const std::string typed = "abcdefghijklmnop";  // 16 characters
  for (char c : typed) {
    const char one[2] = {c, '\0'};
    // Text goes straight into the buffer, so no endOfBatch is needed before reading, and each call
    // reports at once whether its character was dropped.
    outcome += keyboard.take(text(one));
  }
  EXPECT_EQ(outcome.droppedKeys, 1);

  std::string delivered;
  while (const auto stroke = keyboard.next()) delivered += static_cast<char>(stroke->character);
  EXPECT_EQ(delivered, typed.substr(0, 15));  // the oldest keep their places

  // Room again once the buffer is read.
  EXPECT_EQ(keyboard.take(keyDown(SDL_SCANCODE_UP)).droppedKeys, 0);
  EXPECT_EQ(keyboard.next(), (KeyStroke{0, 72}));
}

// A keypad key takes its place only when it is settled, so a drop is reported by the call that
// settles it and not by the one that brought the key. Fourteen Ups and KP_2 make fifteen; KP_8 is
// then the sixteenth.
TEST(Keyboard, APendingKeypadKeyCanFillTheLastPlace) {
  Keyboard keyboard;
  for (int i = 0; i < 14; ++i) keyboard.take(keyDown(SDL_SCANCODE_UP));
  keyboard.take(keyDown(SDL_SCANCODE_KP_2));
  EXPECT_EQ(keyboard.take(keyDown(SDL_SCANCODE_KP_8)).droppedKeys, 0);  // settles KP_2
  EXPECT_EQ(keyboard.endOfBatch().droppedKeys, 1);                      // KP_8 finds no room
}

}  // namespace
}  // namespace talvex
