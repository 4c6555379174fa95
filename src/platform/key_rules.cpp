/*
 * Stateless rules that turn a key press into a keystroke, a navigation key or nothing, where an
 * empty result means that the rule does not apply. pcModifierOf reduces the held modifiers to the
 * single one that letterKeyStroke and togglesFullScreen expect.
 */
#include "platform/key_rules.h"

#include <array>
#include <utility>

namespace talvex {
namespace {

constexpr std::array<std::pair<char, PcKey>, 10> KEYPAD_NAVIGATION = {{
    {'7', PcKey::Home},
    {'8', PcKey::Up},
    {'9', PcKey::PageUp},
    {'4', PcKey::Left},
    {'6', PcKey::Right},
    {'1', PcKey::End},
    {'2', PcKey::Down},
    {'3', PcKey::PageDown},
    {'0', PcKey::Insert},
    {'.', PcKey::Delete},
}};

}  // namespace

KeyModifier pcModifierOf(bool alt, bool ctrl, bool shift) {
  if (alt) return KeyModifier::Alt;
  if (ctrl) return KeyModifier::Ctrl;
  if (shift) return KeyModifier::Shift;
  return KeyModifier::None;
}

std::optional<KeyStroke> letterKeyStroke(char placeLetter, std::optional<char> layoutLetter,
                                         KeyModifier modifier) {
  // altLetter uses the letter's distance from 'a' as an index into a table of 26, so placeLetter
  // must be a Latin letter.
  if (modifier == KeyModifier::Alt) return altLetter(placeLetter);
  if (modifier != KeyModifier::Ctrl) return std::nullopt;
  // Ctrl with C gives 3, the letter's place in the alphabet.
  return ctrlLetter(layoutLetter.value_or(placeLetter));
}

std::optional<PcKey> keypadNavigation(char keypadCharacter) {
  for (const auto& [printed, key] : KEYPAD_NAVIGATION) {
    if (printed == keypadCharacter) return key;
  }
  return std::nullopt;
}

bool togglesFullScreen(bool isF11, bool isEnter, KeyModifier modifier) {
  return isF11 || (isEnter && modifier == KeyModifier::Alt);
}

std::optional<KeyStroke> typedCharacter(char32_t code) {
  // Space (32) passes, while control codes and 127 do not.
  if (code < 32 || code >= 127) return std::nullopt;
  return KeyStroke{static_cast<uint8_t>(code), 0};
}

}  // namespace talvex
