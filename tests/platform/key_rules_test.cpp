/*
 * Checks how key presses become the keystrokes of a PC, each a character and a scan code, and how
 * these wait to be read. The rules are free functions tried on small tables of cases; the modifier
 * decides whether a letter key gives a stroke itself or is left to come as typed text. The last
 * test fills the KeyBuffer to its limit and empties it again.
 */
#include "platform/key_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/key_buffer.h"

namespace talvex {
namespace {

TEST(KeyRules, TheModifierThePcAppliesIsAltThenCtrlThenShift) {
  struct Case {
    bool alt, ctrl, shift;
    KeyModifier expected;
  };
  const std::vector<Case> cases = {
      {false, false, false, KeyModifier::None}, {false, false, true, KeyModifier::Shift},
      {false, true, true, KeyModifier::Ctrl},   {true, true, true, KeyModifier::Alt},
      {true, false, false, KeyModifier::Alt},   {false, true, false, KeyModifier::Ctrl},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pcModifierOf(c.alt, c.ctrl, c.shift), c.expected) << c.alt << c.ctrl << c.shift;
  }
}

TEST(KeyRules, LetterKeysFollowThePlaceWithAltAndTheLayoutWithCtrl) {
  struct Case {
    std::string name;
    char place;
    std::optional<char> layout;
    KeyModifier modifier;
    std::optional<KeyStroke> expected;
  };
  // Alt gives character 0 and the scan code of the key's place, 16 for the Q place even where the
  // layout has an a there. Ctrl gives the letter's number in the alphabet, 1 for a and 26 for z.
  // An answer of nullopt leaves the letter to the text input, so that it is not entered twice.
  const std::vector<Case> cases = {
      {"Alt+Q by place", 'q', 'a', KeyModifier::Alt, KeyStroke{0, 16}},
      {"Alt+M", 'm', 'm', KeyModifier::Alt, KeyStroke{0, 50}},
      {"Ctrl follows the layout", 'q', 'a', KeyModifier::Ctrl, KeyStroke{1, 0}},
      {"Ctrl without a Latin letter takes the place", 'z', std::nullopt, KeyModifier::Ctrl,
       KeyStroke{26, 0}},
      {"plain letters come as text", 'a', 'a', KeyModifier::None, std::nullopt},
      {"Shift too", 'a', 'a', KeyModifier::Shift, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(letterKeyStroke(c.place, c.layout, c.modifier), c.expected) << c.name;
  }
}

TEST(KeyRules, KeypadKeysStandForTheNavigationKeysPrintedBelowTheirDigits) {
  const std::vector<std::pair<char, std::optional<PcKey>>> cases = {
      {'7', PcKey::Home},     {'8', PcKey::Up},     {'9', PcKey::PageUp}, {'4', PcKey::Left},
      {'5', std::nullopt},    {'6', PcKey::Right},  {'1', PcKey::End},    {'2', PcKey::Down},
      {'3', PcKey::PageDown}, {'0', PcKey::Insert}, {'.', PcKey::Delete}, {'x', std::nullopt},
  };
  for (const auto& [printed, expected] : cases) {
    EXPECT_EQ(keypadNavigation(printed), expected) << printed;
  }
}

TEST(KeyRules, F11AndAltEnterSwitchFullScreen) {
  EXPECT_TRUE(togglesFullScreen(true, false, KeyModifier::None));
  EXPECT_TRUE(togglesFullScreen(false, true, KeyModifier::Alt));
  // Enter with Ctrl, or Alt with neither key, switches nothing.
  EXPECT_FALSE(togglesFullScreen(false, true, KeyModifier::Ctrl));
  EXPECT_FALSE(togglesFullScreen(false, false, KeyModifier::Alt));
}

TEST(KeyRules, OnlyPrintableAsciiIsTyped) {
  EXPECT_EQ(typedCharacter(U'a'), (KeyStroke{'a', 0}));
  EXPECT_EQ(typedCharacter(U' '), (KeyStroke{' ', 0}));
  EXPECT_EQ(typedCharacter(U'~'), (KeyStroke{'~', 0}));
  // 31 and 127 lie just outside the accepted range, from space (32) to ~ (126).
  for (char32_t code :
       {char32_t{0}, char32_t{13}, char32_t{31}, char32_t{127}, char32_t{0xE9}, char32_t{0x20AC}}) {
    EXPECT_EQ(typedCharacter(code), std::nullopt) << static_cast<uint32_t>(code);
  }
}

TEST(KeyBuffer, HoldsFifteenKeystrokesInOrderAndLosesTheSixteenth) {
  KeyBuffer buffer;
  for (uint8_t i = 0; i < KeyBuffer::CAPACITY; ++i) {
    EXPECT_TRUE(buffer.store({static_cast<uint8_t>('a' + i), 0}));
  }
  // A full buffer refuses the new stroke instead of dropping the oldest: the reads below still
  // give a to o in order, and no z.
  EXPECT_FALSE(buffer.store({'z', 0}));
  EXPECT_EQ(buffer.size(), 15u);
  for (uint8_t i = 0; i < KeyBuffer::CAPACITY; ++i) {
    EXPECT_EQ(buffer.next(), (KeyStroke{static_cast<uint8_t>('a' + i), 0}));
  }
  EXPECT_EQ(buffer.next(), std::nullopt);
  EXPECT_TRUE(buffer.empty());
  EXPECT_TRUE(buffer.store({'z', 0}));  // room again once read
}

}  // namespace
}  // namespace talvex
