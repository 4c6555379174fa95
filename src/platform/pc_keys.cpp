#include "platform/pc_keys.h"

#include <array>
#include <cctype>

namespace talvex {
namespace {

constexpr uint8_t NONE = 0;

// Per key: the character it types (0 for none), then the scan code delivered without a character,
// plain and with Shift, Ctrl and Alt (0 where the PC delivers nothing of that form).
struct KeyCodes {
  std::string_view name;
  uint8_t character;
  std::array<uint8_t, 4> scanByModifier;  // None, Shift, Ctrl, Alt
};

constexpr std::array<KeyCodes, 25> KEY_CODES = {{
    {"Enter", 13, {NONE, NONE, NONE, NONE}},
    {"Esc", 27, {NONE, NONE, NONE, NONE}},
    {"Backspace", 8, {NONE, NONE, NONE, NONE}},
    {"Tab", 9, {NONE, 15, NONE, NONE}},
    {"Space", ' ', {NONE, NONE, NONE, NONE}},
    {"Up", 0, {72, 72, NONE, NONE}},
    {"Down", 0, {80, 80, NONE, NONE}},
    {"Left", 0, {75, 75, 115, NONE}},
    {"Right", 0, {77, 77, 116, NONE}},
    {"Home", 0, {71, 71, 119, NONE}},
    {"End", 0, {79, 79, 117, NONE}},
    {"PgUp", 0, {73, 73, 132, NONE}},
    {"PgDn", 0, {81, 81, 118, NONE}},
    {"Ins", 0, {82, 82, NONE, NONE}},
    {"Del", 0, {83, 83, NONE, NONE}},
    {"F1", 0, {59, 84, 94, 104}},
    {"F2", 0, {60, 85, 95, 105}},
    {"F3", 0, {61, 86, 96, 106}},
    {"F4", 0, {62, 87, 97, 107}},
    {"F5", 0, {63, 88, 98, 108}},
    {"F6", 0, {64, 89, 99, 109}},
    {"F7", 0, {65, 90, 100, 110}},
    {"F8", 0, {66, 91, 101, 111}},
    {"F9", 0, {67, 92, 102, 112}},
    {"F10", 0, {68, 93, 103, 113}},
}};

// Scan codes of the letter keys, A to Z, by their place on the keyboard's three letter rows.
constexpr std::array<uint8_t, 26> LETTER_SCAN_CODES = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A-M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N-Z
};

}  // namespace

std::optional<KeyStroke> pcKeyStroke(PcKey key, KeyModifier modifier) {
  const KeyCodes& codes = KEY_CODES[static_cast<size_t>(key)];
  if (codes.character != 0) {
    // Keys with a character type it plainly and with Shift (Shift+Tab is the exception).
    if (modifier == KeyModifier::None) return KeyStroke{codes.character, 0};
    if (modifier == KeyModifier::Shift && key != PcKey::Tab) return KeyStroke{codes.character, 0};
  }
  const uint8_t scan = codes.scanByModifier[static_cast<size_t>(modifier)];
  if (scan == NONE) return std::nullopt;
  return KeyStroke{0, scan};
}

KeyStroke ctrlLetter(char letter) {
  const int index = std::tolower(static_cast<unsigned char>(letter)) - 'a';
  return {static_cast<uint8_t>(index + 1), 0};
}

KeyStroke altLetter(char letter) {
  const int index = std::tolower(static_cast<unsigned char>(letter)) - 'a';
  return {0, LETTER_SCAN_CODES[index]};
}

std::optional<PcKey> pcKeyNamed(std::string_view name) {
  for (size_t i = 0; i < KEY_CODES.size(); ++i) {
    if (KEY_CODES[i].name == name) return static_cast<PcKey>(i);
  }
  return std::nullopt;
}

}  // namespace talvex
