/*
 * Translates between named keys and PC keystrokes in both directions through one constant table.
 * The row in KEY_CODES is the PcKey value and the column the KeyModifier value, so pcKeyStroke
 * indexes it directly, while pcKeyOfScanCode and pcKeyNamed search it and cast the position back.
 * Letters with Ctrl or Alt are worked out apart from that table.
 */
#include "platform/pc_keys.h"

#include <array>
#include <cctype>

namespace talvex {
namespace {

// What the PC keyboard buffer receives for each named key, plain and with Shift, Ctrl and Alt:
// a character, or 0 and an extended scan code (the enhanced keyboard's codes). {0, 0} means the
// PC delivers nothing for that form.
constexpr KeyStroke NOTHING{0, 0};
constexpr KeyStroke typed(uint8_t character) {
  return {character, 0};
}
constexpr KeyStroke extended(uint8_t scanCode) {
  return {0, scanCode};
}

struct KeyCodes {
  std::string_view name;
  std::array<KeyStroke, 4> byModifier;  // None, Shift, Ctrl, Alt
};

// Rows must keep the order of PcKey: a row out of place would give one key the codes of another,
// in both directions. A new key needs its enumerator and its row at the same position, and a
// larger array size.
constexpr std::array<KeyCodes, 25> KEY_CODES = {{
    {"Enter", {typed(13), typed(13), typed(10), NOTHING}},
    {"Esc", {typed(27), typed(27), typed(27), extended(1)}},
    {"Backspace", {typed(8), typed(8), typed(127), extended(14)}},
    {"Tab", {typed(9), extended(15), extended(148), NOTHING}},
    {"Space", {typed(' '), typed(' '), typed(' '), typed(' ')}},
    {"Up", {extended(72), extended(72), extended(141), extended(152)}},
    {"Down", {extended(80), extended(80), extended(145), extended(160)}},
    {"Left", {extended(75), extended(75), extended(115), extended(155)}},
    {"Right", {extended(77), extended(77), extended(116), extended(157)}},
    {"Home", {extended(71), extended(71), extended(119), extended(151)}},
    {"End", {extended(79), extended(79), extended(117), extended(159)}},
    {"PgUp", {extended(73), extended(73), extended(132), extended(153)}},
    {"PgDn", {extended(81), extended(81), extended(118), extended(161)}},
    {"Ins", {extended(82), extended(82), extended(146), extended(162)}},
    {"Del", {extended(83), extended(83), extended(147), extended(163)}},
    {"F1", {extended(59), extended(84), extended(94), extended(104)}},
    {"F2", {extended(60), extended(85), extended(95), extended(105)}},
    {"F3", {extended(61), extended(86), extended(96), extended(106)}},
    {"F4", {extended(62), extended(87), extended(97), extended(107)}},
    {"F5", {extended(63), extended(88), extended(98), extended(108)}},
    {"F6", {extended(64), extended(89), extended(99), extended(109)}},
    {"F7", {extended(65), extended(90), extended(100), extended(110)}},
    {"F8", {extended(66), extended(91), extended(101), extended(111)}},
    {"F9", {extended(67), extended(92), extended(102), extended(112)}},
    {"F10", {extended(68), extended(93), extended(103), extended(113)}},
}};

// Scan codes of the letter keys, A to Z, by their place on the keyboard's three letter rows.
constexpr std::array<uint8_t, 26> LETTER_SCAN_CODES = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,  // A-M
    49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44,  // N-Z
};

}  // namespace

std::optional<KeyStroke> pcKeyStroke(PcKey key, KeyModifier modifier) {
  const KeyStroke stroke =
      KEY_CODES[static_cast<size_t>(key)].byModifier[static_cast<size_t>(modifier)];
  // The table's {0, 0} mark becomes an empty optional here, as for Alt+Tab, so that it is not
  // taken for a real keystroke.
  if (stroke == NOTHING) return std::nullopt;
  return stroke;
}

std::optional<NamedKeyStroke> pcKeyOfScanCode(uint8_t scanCode) {
  // extended(0) equals NOTHING, so without this test code 0 would be found as Enter with Alt.
  if (scanCode == 0) return std::nullopt;
  for (size_t key = 0; key < KEY_CODES.size(); ++key) {
    const std::array<KeyStroke, 4>& forms = KEY_CODES[key].byModifier;
    for (size_t modifier = 0; modifier < forms.size(); ++modifier) {
      // The whole stroke is compared, so a typed character never matches a scan code of the same
      // number. Columns run from None upwards: 72 gives Up with None although the Shift column
      // holds it too, and 84 gives F1 with Shift.
      if (forms[modifier] == extended(scanCode)) {
        return NamedKeyStroke{static_cast<PcKey>(key), static_cast<KeyModifier>(modifier)};
      }
    }
  }
  return std::nullopt;
}

KeyStroke ctrlLetter(char letter) {
  // The cast keeps a negative char away from tolower, which is not defined for it. 'C' becomes
  // 'c', index 2, and so character 3.
  const int index = std::tolower(static_cast<unsigned char>(letter)) - 'a';
  return {static_cast<uint8_t>(index + 1), 0};
}

KeyStroke altLetter(char letter) {
  const int index = std::tolower(static_cast<unsigned char>(letter)) - 'a';
  // The index goes straight into the 26 entries, so the argument must be a letter from A to Z in
  // either case: 'D' has index 3 and gives scan code 32.
  return {0, LETTER_SCAN_CODES[index]};
}

std::optional<PcKey> pcKeyNamed(std::string_view name) {
  for (size_t i = 0; i < KEY_CODES.size(); ++i) {
    // The match is exact, case included: "PgUp" is found, "pgup" is not.
    if (KEY_CODES[i].name == name) return static_cast<PcKey>(i);
  }
  return std::nullopt;
}

}  // namespace talvex
