#include "platform/web/web_keyboard.h"

#include <array>
#include <utility>

#include "platform/key_rules.h"

namespace talvex {
namespace {

constexpr std::array<std::pair<std::string_view, PcKey>, 25> NAMED_KEYS = {{
    {"Enter", PcKey::Enter},
    {"NumpadEnter", PcKey::Enter},
    {"Escape", PcKey::Escape},
    {"Backspace", PcKey::Backspace},
    {"Tab", PcKey::Tab},
    {"ArrowUp", PcKey::Up},
    {"ArrowDown", PcKey::Down},
    {"ArrowLeft", PcKey::Left},
    {"ArrowRight", PcKey::Right},
    {"Home", PcKey::Home},
    {"End", PcKey::End},
    {"PageUp", PcKey::PageUp},
    {"PageDown", PcKey::PageDown},
    {"Insert", PcKey::Insert},
    {"Delete", PcKey::Delete},
    {"F1", PcKey::F1},
    {"F2", PcKey::F2},
    {"F3", PcKey::F3},
    {"F4", PcKey::F4},
    {"F5", PcKey::F5},
    {"F6", PcKey::F6},
    {"F7", PcKey::F7},
    {"F8", PcKey::F8},
    {"F9", PcKey::F9},
    {"F10", PcKey::F10},
}};

// The letter of a letter key's place ("KeyQ" is q wherever the layout puts its letters).
std::optional<char> placeLetterOf(std::string_view code) {
  if (code.size() != 4 || !code.starts_with("Key") || code[3] < 'A' || code[3] > 'Z') {
    return std::nullopt;
  }
  return static_cast<char>(code[3] - 'A' + 'a');
}

// The digit or '.' printed on a keypad key; nothing for other keys.
std::optional<char> keypadCharacterOf(std::string_view code) {
  if (code == "NumpadDecimal") return '.';
  if (code.size() == 7 && code.starts_with("Numpad") && code[6] >= '0' && code[6] <= '9') {
    return code[6];
  }
  return std::nullopt;
}

// The Latin letter the layout puts on a key, lower case, when the key types one.
std::optional<char> layoutLetterOf(std::string_view key) {
  if (key.size() != 1) return std::nullopt;
  const char c = key[0];
  if (c >= 'a' && c <= 'z') return c;
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  return std::nullopt;
}

// A key that types: its character, unless Alt or Ctrl is held (then the PC delivers nothing for
// it, as in the window).
std::optional<KeyStroke> typedStroke(const BrowserKey& press) {
  if (press.alt || press.ctrl) return std::nullopt;
  const std::optional<char32_t> character = singleCharacter(press.key);
  return character ? typedCharacter(*character) : std::nullopt;
}

}  // namespace

std::optional<PcKey> pcKeyForBrowserCode(std::string_view code) {
  for (const auto& [name, key] : NAMED_KEYS) {
    if (name == code) return key;
  }
  return std::nullopt;
}

std::optional<char32_t> singleCharacter(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  size_t length = 1;
  char32_t value = lead;
  if (lead >= 0xF0) {
    length = 4;
    value = lead & 0x07;
  } else if (lead >= 0xE0) {
    length = 3;
    value = lead & 0x0F;
  } else if (lead >= 0xC0) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0x80) {
    return std::nullopt;  // a continuation byte cannot start a character
  }
  if (text.size() != length) return std::nullopt;
  for (size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    value = (value << 6) | (next & 0x3F);
  }
  return value;
}

BrowserKeyOutcome WebKeyboard::take(const BrowserKey& press) {
  const KeyModifier modifier = pcModifierOf(press.alt, press.ctrl, press.shift);
  const bool isEnter = press.code == "Enter" || press.code == "NumpadEnter";
  if (togglesFullScreen(press.code == "F11", isEnter, modifier)) {
    // Held down, the key would flip full screen back and forth with every repeat.
    return {!press.repeat, false, true};
  }
  if (const std::optional<char> place = placeLetterOf(press.code)) {
    if (modifier == KeyModifier::Alt || modifier == KeyModifier::Ctrl) {
      return store(letterKeyStroke(*place, layoutLetterOf(press.key), modifier));
    }
    return store(typedStroke(press));
  }
  if (const std::optional<char> printed = keypadCharacterOf(press.code)) {
    // NumLock on: the key types its digit; off: it is a navigation key, named in press.key.
    if (singleCharacter(press.key)) return store(typedStroke(press));
    const std::optional<PcKey> navigation = keypadNavigation(*printed);
    return store(navigation ? pcKeyStroke(*navigation, modifier) : std::nullopt);
  }
  if (const std::optional<PcKey> named = pcKeyForBrowserCode(press.code)) {
    BrowserKeyOutcome outcome = store(pcKeyStroke(*named, modifier));
    outcome.taken = true;  // Tab, Backspace and the function keys must not move the page
    return outcome;
  }
  return store(typedStroke(press));
}

BrowserKeyOutcome WebKeyboard::store(std::optional<KeyStroke> stroke) {
  if (!stroke) return {};
  return {false, !buffer_.store(*stroke), true};
}

}  // namespace talvex
