/*
 * Turns SDL key and text events into PC keystrokes, which wait in a buffer until next() takes
 * them. A press yields its keystroke at once, is held back if it comes from the keypad, or yields
 * nothing and leaves the character to the text event after it. take() must see the events in
 * arrival order, because the held keypad key and the suppression flag carry over from a press to
 * its text. endOfBatch() has to follow the last event of a batch, or a held key would stay out of
 * the buffer until the next press or release.
 */
#include "platform/window/keyboard.h"

#include "platform/key_rules.h"

#include <array>
#include <utility>

namespace talvex {
namespace {

constexpr std::array<std::pair<SDL_Scancode, PcKey>, 25> NAMED_KEYS = {{
    {SDL_SCANCODE_RETURN, PcKey::Enter},
    {SDL_SCANCODE_KP_ENTER, PcKey::Enter},
    {SDL_SCANCODE_ESCAPE, PcKey::Escape},
    {SDL_SCANCODE_BACKSPACE, PcKey::Backspace},
    {SDL_SCANCODE_TAB, PcKey::Tab},
    {SDL_SCANCODE_UP, PcKey::Up},
    {SDL_SCANCODE_DOWN, PcKey::Down},
    {SDL_SCANCODE_LEFT, PcKey::Left},
    {SDL_SCANCODE_RIGHT, PcKey::Right},
    {SDL_SCANCODE_HOME, PcKey::Home},
    {SDL_SCANCODE_END, PcKey::End},
    {SDL_SCANCODE_PAGEUP, PcKey::PageUp},
    {SDL_SCANCODE_PAGEDOWN, PcKey::PageDown},
    {SDL_SCANCODE_INSERT, PcKey::Insert},
    {SDL_SCANCODE_DELETE, PcKey::Delete},
    {SDL_SCANCODE_F1, PcKey::F1},
    {SDL_SCANCODE_F2, PcKey::F2},
    {SDL_SCANCODE_F3, PcKey::F3},
    {SDL_SCANCODE_F4, PcKey::F4},
    {SDL_SCANCODE_F5, PcKey::F5},
    {SDL_SCANCODE_F6, PcKey::F6},
    {SDL_SCANCODE_F7, PcKey::F7},
    {SDL_SCANCODE_F8, PcKey::F8},
    {SDL_SCANCODE_F9, PcKey::F9},
    {SDL_SCANCODE_F10, PcKey::F10},
}};

// The character printed on each keypad key, by which the shared rules name it.
constexpr std::array<std::pair<SDL_Scancode, char>, 11> KEYPAD_CHARACTERS = {{
    {SDL_SCANCODE_KP_7, '7'},
    {SDL_SCANCODE_KP_8, '8'},
    {SDL_SCANCODE_KP_9, '9'},
    {SDL_SCANCODE_KP_4, '4'},
    {SDL_SCANCODE_KP_5, '5'},
    {SDL_SCANCODE_KP_6, '6'},
    {SDL_SCANCODE_KP_1, '1'},
    {SDL_SCANCODE_KP_2, '2'},
    {SDL_SCANCODE_KP_3, '3'},
    {SDL_SCANCODE_KP_0, '0'},
    {SDL_SCANCODE_KP_PERIOD, '.'},
}};

std::optional<char> keypadCharacter(SDL_Scancode scancode) {
  for (const auto& [code, printed] : KEYPAD_CHARACTERS) {
    if (code == scancode) return printed;
  }
  return std::nullopt;
}

bool isLetter(SDL_Scancode scancode) {
  // Relies on SDL numbering the scancodes A to Z without gaps, as does the subtraction in
  // letterStroke().
  return scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z;
}

bool isKeypadKey(SDL_Scancode scancode) {
  return keypadCharacter(scancode).has_value();
}

bool isEnter(SDL_Scancode scancode) {
  return scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER;
}

// Ctrl+letter follows the letter printed on the key (the layout); Alt+letter gives the scan code
// of the key's place, as the PC does.
std::optional<KeyStroke> letterStroke(const SDL_Keysym& keysym, KeyModifier modifier) {
  // Valid only for scancodes that pass isLetter(): the D key lies 3 after A and gives 'd'. On a
  // French layout the key in the Q place gives 'q' here, while its keysym is 'a'.
  const char placeLetter = static_cast<char>('a' + (keysym.scancode - SDL_SCANCODE_A));
  // A layout such as Cyrillic puts no Latin letter on the key; the shared rule then gets none and
  // has only the place to go by.
  const bool latinLetter = keysym.sym >= SDLK_a && keysym.sym <= SDLK_z;
  return letterKeyStroke(
      placeLetter, latinLetter ? std::optional<char>(static_cast<char>(keysym.sym)) : std::nullopt,
      modifier);
}

}  // namespace

std::optional<PcKey> pcKeyForScancode(SDL_Scancode scancode) {
  for (const auto& [code, key] : NAMED_KEYS) {
    if (code == scancode) return key;
  }
  return std::nullopt;
}

std::optional<PcKey> keypadNavigationKey(SDL_Scancode scancode) {
  const std::optional<char> printed = keypadCharacter(scancode);
  return printed ? keypadNavigation(*printed) : std::nullopt;
}

KeyModifier pcModifier(Uint16 sdlModifiers) {
  // Each KMOD mask covers the left and the right key, so either one counts as held.
  return pcModifierOf((sdlModifiers & KMOD_ALT) != 0, (sdlModifiers & KMOD_CTRL) != 0,
                      (sdlModifiers & KMOD_SHIFT) != 0);
}

KeyboardOutcome& KeyboardOutcome::operator+=(const KeyboardOutcome& other) {
  fullScreenToggles += other.fullScreenToggles;
  droppedKeys += other.droppedKeys;
  return *this;
}

KeyboardOutcome Keyboard::take(const SDL_Event& event) {
  KeyboardOutcome outcome;
  if (event.type == SDL_TEXTINPUT) {
    // A digit typed by the keypad key just pressed: the digit, not the navigation key.
    if (pendingKeypad_ && !textSuppressed_) pendingKeypad_.reset();
    return takeText(event.text);
  }
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return outcome;
  // Settled before the new event is handled, so keystrokes keep their order and a second keypad
  // press cannot overwrite the first. A release settles it too, since the text of a press arrives
  // before its release.
  outcome += endOfBatch();
  // Releases update this as well, so letting go of Alt or Ctrl lets later text through again.
  textSuppressed_ = (event.key.keysym.mod & (KMOD_ALT | KMOD_CTRL)) != 0;
  if (event.type == SDL_KEYDOWN) outcome += takeKeyDown(event.key);
  return outcome;
}

KeyboardOutcome Keyboard::endOfBatch() {
  if (!pendingKeypad_) return {};
  // The outer optional says that a keypad key is waiting, the inner one whether it has a keystroke
  // at all. It is copied out before the reset, which would destroy it.
  const std::optional<KeyStroke> stroke = *pendingKeypad_;
  pendingKeypad_.reset();
  return stroke ? store(*stroke) : KeyboardOutcome{};
}

std::optional<KeyStroke> Keyboard::next() {
  return buffer_.next();
}

KeyboardOutcome Keyboard::takeKeyDown(const SDL_KeyboardEvent& key) {
  const SDL_Scancode scancode = key.keysym.scancode;
  const KeyModifier modifier = pcModifier(key.keysym.mod);
  // Comes before the key tables, as Enter is also a named key and Alt+Enter would otherwise be
  // stored as a keystroke.
  if (togglesFullScreen(scancode == SDL_SCANCODE_F11, isEnter(scancode), modifier)) {
    // Held down, the key would flip the window back and forth with every repeat.
    return {key.repeat ? 0 : 1, 0};
  }
  std::optional<KeyStroke> stroke;
  if (isLetter(scancode)) {
    stroke = letterStroke(key.keysym, modifier);
  } else if (isKeypadKey(scancode)) {
    const std::optional<PcKey> navigation = keypadNavigationKey(scancode);
    // Even an empty result counts as waiting and later settles to nothing. With NumLock on, keypad
    // 7 is held here until its text "7" cancels it and is stored instead; with NumLock off no text
    // comes and the navigation keystroke is stored.
    pendingKeypad_ = navigation ? pcKeyStroke(*navigation, modifier) : std::nullopt;
    return {};
  } else if (const std::optional<PcKey> named = pcKeyForScancode(scancode)) {
    stroke = pcKeyStroke(*named, modifier);
  }
  // Keys in none of the tables, such as the digits of the main row, end here with no keystroke;
  // their text event delivers the character.
  return stroke ? store(*stroke) : KeyboardOutcome{};
}

KeyboardOutcome Keyboard::takeText(const SDL_TextInputEvent& text) {
  // With Alt or Ctrl held the press has already given its keystroke (or none, as on a PC).
  if (textSuppressed_) return {};
  // One text event can hold several characters, and each that finds the buffer full adds to the
  // dropped count.
  KeyboardOutcome outcome;
  for (const char* c = text.text; *c != '\0'; ++c) {
    // Bytes of a multi-byte UTF-8 character are never printable ASCII, so they are dropped.
    if (const auto typed = typedCharacter(static_cast<unsigned char>(*c))) outcome += store(*typed);
  }
  return outcome;
}

KeyboardOutcome Keyboard::store(KeyStroke stroke) {
  // The pair is toggles, then dropped keys: a full buffer refuses the new keystroke and reports
  // one drop.
  return buffer_.store(stroke) ? KeyboardOutcome{} : KeyboardOutcome{0, 1};
}

}  // namespace talvex
