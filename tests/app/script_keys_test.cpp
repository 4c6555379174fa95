/*
 * Checks scriptKeyNamed, which turns a key name into a KeyStroke, a pair of character and scan
 * code. One table gives names with the keystroke expected for them, and a list holds names that
 * must give nullopt. Names match exactly, in case and over their whole length.
 */
#include "app/sim/script_keys.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace talvex {
namespace {

struct NamedKey {
  std::string_view name;
  KeyStroke expected;
};

// The codes the PC keyboard buffer holds for these keys: characters for the keys that have one,
// 0 and the scan code otherwise.
TEST(ScriptKeys, NamesGiveThePcKeystrokes) {
  // Ctrl with a letter gives the letter's place in the alphabet, so Ctrl+M is 13, the same
  // keystroke as Enter. Alt with a letter has character 0 and a scan code.
  const std::vector<NamedKey> cases = {
      {"Enter", {13, 0}},     {"Esc", {27, 0}},   {"Backspace", {8, 0}},   {"Tab", {9, 0}},
      {"Space", {' ', 0}},    {"Up", {0, 72}},    {"Down", {0, 80}},       {"Left", {0, 75}},
      {"Right", {0, 77}},     {"Home", {0, 71}},  {"End", {0, 79}},        {"PgUp", {0, 73}},
      {"PgDn", {0, 81}},      {"Ins", {0, 82}},   {"Del", {0, 83}},        {"F1", {0, 59}},
      {"F5", {0, 63}},        {"F10", {0, 68}},   {"Ctrl+Left", {0, 115}}, {"Ctrl+Right", {0, 116}},
      {"Ctrl+End", {0, 117}}, {"Ctrl+A", {1, 0}}, {"Ctrl+M", {13, 0}},     {"Ctrl+Z", {26, 0}},
      {"Alt+A", {0, 30}},     {"Alt+Q", {0, 16}}, {"Alt+M", {0, 50}},      {"Alt+Z", {0, 44}},
  };
  for (const NamedKey& c : cases) {
    EXPECT_EQ(scriptKeyNamed(c.name), c.expected) << c.name;
  }
}

TEST(ScriptKeys, OtherNamesAreUnknown) {
  for (std::string_view name :
       {"", "F11", "F0", "enter", "ESC", "Escape", "Ctrl+Home", "Ctrl+Up", "Ctrl+a", "Ctrl+",
        "Ctrl+AB", "Alt+", "Alt+1", "Alt+Left", "Shift+Tab", "Ctrl+Alt+Del", "q", " Enter"}) {
    EXPECT_EQ(scriptKeyNamed(name), std::nullopt) << '"' << name << '"';
  }
}

}  // namespace
}  // namespace talvex
