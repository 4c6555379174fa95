/*
 * Checks the mapping between named PC keys and the strokes they give, in both directions. A stroke
 * holds either a character with scan code 0, or character 0 with the scan code of an extended key.
 * Two tables pin chosen pairs, one for each direction, and a sweep then joins them by feeding the
 * scan codes from pcKeyStroke through pcKeyOfScanCode and back. The remaining tests cover letters
 * with Ctrl, letters with Alt and the key names used in scripts.
 */
#include "platform/pc_keys.h"

#include <gtest/gtest.h>

#include <vector>

namespace talvex {
namespace {

// One row of the table; an expected value of nullopt means that the combination gives no stroke at
// all.
struct KeyCase {
  PcKey key;
  KeyModifier modifier;
  std::optional<KeyStroke> expected;
};

TEST(PcKeys, NamedKeysGiveThePcCodes) {
  // The function keys are pinned at both ends of each run of ten: 59 to 68 plain, 84 to 93 with
  // Shift, 94 to 103 with Ctrl and 104 to 113 with Alt. An offset that is wrong by one therefore
  // shows at F1 and F10.
  const std::vector<KeyCase> cases = {
      {PcKey::Enter, KeyModifier::None, KeyStroke{13, 0}},
      {PcKey::Escape, KeyModifier::None, KeyStroke{27, 0}},
      {PcKey::Backspace, KeyModifier::None, KeyStroke{8, 0}},
      {PcKey::Tab, KeyModifier::None, KeyStroke{9, 0}},
      {PcKey::Tab, KeyModifier::Shift, KeyStroke{0, 15}},
      {PcKey::Space, KeyModifier::Shift, KeyStroke{' ', 0}},
      {PcKey::Up, KeyModifier::None, KeyStroke{0, 72}},
      {PcKey::Down, KeyModifier::None, KeyStroke{0, 80}},
      {PcKey::Left, KeyModifier::None, KeyStroke{0, 75}},
      {PcKey::Right, KeyModifier::None, KeyStroke{0, 77}},
      {PcKey::Home, KeyModifier::None, KeyStroke{0, 71}},
      {PcKey::End, KeyModifier::None, KeyStroke{0, 79}},
      {PcKey::PageUp, KeyModifier::None, KeyStroke{0, 73}},
      {PcKey::PageDown, KeyModifier::None, KeyStroke{0, 81}},
      {PcKey::Insert, KeyModifier::None, KeyStroke{0, 82}},
      {PcKey::Delete, KeyModifier::None, KeyStroke{0, 83}},
      {PcKey::Left, KeyModifier::Ctrl, KeyStroke{0, 115}},
      {PcKey::Right, KeyModifier::Ctrl, KeyStroke{0, 116}},
      {PcKey::End, KeyModifier::Ctrl, KeyStroke{0, 117}},
      {PcKey::PageDown, KeyModifier::Ctrl, KeyStroke{0, 118}},
      {PcKey::Home, KeyModifier::Ctrl, KeyStroke{0, 119}},
      {PcKey::PageUp, KeyModifier::Ctrl, KeyStroke{0, 132}},
      {PcKey::F1, KeyModifier::None, KeyStroke{0, 59}},
      {PcKey::F10, KeyModifier::None, KeyStroke{0, 68}},
      {PcKey::F1, KeyModifier::Shift, KeyStroke{0, 84}},
      {PcKey::F10, KeyModifier::Shift, KeyStroke{0, 93}},
      {PcKey::F1, KeyModifier::Ctrl, KeyStroke{0, 94}},
      {PcKey::F10, KeyModifier::Ctrl, KeyStroke{0, 103}},
      {PcKey::F1, KeyModifier::Alt, KeyStroke{0, 104}},
      {PcKey::F10, KeyModifier::Alt, KeyStroke{0, 113}},
      {PcKey::Up, KeyModifier::Ctrl, KeyStroke{0, 141}},
      {PcKey::Down, KeyModifier::Ctrl, KeyStroke{0, 145}},
      {PcKey::Insert, KeyModifier::Ctrl, KeyStroke{0, 146}},
      {PcKey::Delete, KeyModifier::Ctrl, KeyStroke{0, 147}},
      {PcKey::Home, KeyModifier::Alt, KeyStroke{0, 151}},
      {PcKey::Up, KeyModifier::Alt, KeyStroke{0, 152}},
      {PcKey::PageUp, KeyModifier::Alt, KeyStroke{0, 153}},
      {PcKey::Left, KeyModifier::Alt, KeyStroke{0, 155}},
      {PcKey::Right, KeyModifier::Alt, KeyStroke{0, 157}},
      {PcKey::End, KeyModifier::Alt, KeyStroke{0, 159}},
      {PcKey::Down, KeyModifier::Alt, KeyStroke{0, 160}},
      {PcKey::PageDown, KeyModifier::Alt, KeyStroke{0, 161}},
      {PcKey::Insert, KeyModifier::Alt, KeyStroke{0, 162}},
      {PcKey::Delete, KeyModifier::Alt, KeyStroke{0, 163}},
      {PcKey::Enter, KeyModifier::Ctrl, KeyStroke{10, 0}},
      {PcKey::Backspace, KeyModifier::Ctrl, KeyStroke{127, 0}},
      {PcKey::Backspace, KeyModifier::Alt, KeyStroke{0, 14}},
      {PcKey::Tab, KeyModifier::Ctrl, KeyStroke{0, 148}},
      {PcKey::Enter, KeyModifier::Alt, std::nullopt},  // the window's full-screen switch
      {PcKey::Tab, KeyModifier::Alt, std::nullopt},
  };
  for (const KeyCase& c : cases) {
    // Optionals are compared whole, so a stroke where none is expected fails just as a missing one
    // does.
    EXPECT_EQ(pcKeyStroke(c.key, c.modifier), c.expected)
        << static_cast<int>(c.key) << " with modifier " << static_cast<int>(c.modifier);
  }
}

// Where combinations share a scan code the lookup must settle on one: 72 names plain Up, not
// Shift+Up. A code without a named key gives nullopt.
TEST(PcKeys, ScanCodesNameTheirKeys) {
  struct ScanCase {
    uint8_t scanCode;
    std::optional<NamedKeyStroke> expected;
  };
  const ScanCase cases[] = {
      {71, NamedKeyStroke{PcKey::Home, KeyModifier::None}},
      {72, NamedKeyStroke{PcKey::Up, KeyModifier::None}},  // Shift+Up gives the same code
      {75, NamedKeyStroke{PcKey::Left, KeyModifier::None}},
      {83, NamedKeyStroke{PcKey::Delete, KeyModifier::None}},
      {115, NamedKeyStroke{PcKey::Left, KeyModifier::Ctrl}},
      {117, NamedKeyStroke{PcKey::End, KeyModifier::Ctrl}},
      {15, NamedKeyStroke{PcKey::Tab, KeyModifier::Shift}},
      {84, NamedKeyStroke{PcKey::F1, KeyModifier::Shift}},
      {155, NamedKeyStroke{PcKey::Left, KeyModifier::Alt}},
      {0, std::nullopt},   // no key gives a bare zero
      {30, std::nullopt},  // Alt+A: a letter, not a named key
      {200, std::nullopt},
  };
  for (const ScanCase& c : cases) {
    EXPECT_EQ(pcKeyOfScanCode(c.scanCode), c.expected) << int{c.scanCode};
  }
}

TEST(PcKeys, EveryExtendedCodeLeadsBackToAKeyThatGivesIt) {
  // Both enums are walked as numbers, so their values must run from 0 without gaps, and F10 and
  // Alt must stay the highest. A key added after F10 would be left out of the sweep.
  for (size_t key = 0; key <= static_cast<size_t>(PcKey::F10); ++key) {
    for (size_t modifier = 0; modifier <= static_cast<size_t>(KeyModifier::Alt); ++modifier) {
      const std::optional<KeyStroke> stroke =
          pcKeyStroke(static_cast<PcKey>(key), static_cast<KeyModifier>(modifier));
      // Alt+Enter gives no stroke and Enter gives character 13, so neither has a scan code to look
      // up.
      if (!stroke || stroke->character != 0) continue;
      const std::optional<NamedKeyStroke> named = pcKeyOfScanCode(stroke->scanCode);
      // This must be an ASSERT, which leaves the test on failure, because the next line
      // dereferences the optional.
      ASSERT_TRUE(named) << key << " " << modifier;
      // Strokes are compared rather than keys, since the way back may name another combination:
      // Shift+Up gives 72, 72 names plain Up, and plain Up gives 72 again.
      EXPECT_EQ(pcKeyStroke(named->key, named->modifier), stroke) << key << " " << modifier;
    }
  }
}

// The character is the letter's place in the alphabet, in either case. Ctrl+H thus gives the same
// stroke as Backspace, {8, 0}.
TEST(PcKeys, CtrlLettersAreControlCodes) {
  EXPECT_EQ(ctrlLetter('a'), (KeyStroke{1, 0}));
  EXPECT_EQ(ctrlLetter('H'), (KeyStroke{8, 0}));
  EXPECT_EQ(ctrlLetter('z'), (KeyStroke{26, 0}));
}

TEST(PcKeys, AltLettersFollowTheThreeLetterRows) {
  const std::string_view top = "qwertyuiop", middle = "asdfghjkl", bottom = "zxcvbnm";
  // Codes follow the keyboard and not the alphabet, with a jump between rows: q to p are 16 to 25,
  // a to l are 30 to 38, and z to m are 44 to 50.
  for (size_t i = 0; i < top.size(); ++i) EXPECT_EQ(altLetter(top[i]).scanCode, 16 + i);
  for (size_t i = 0; i < middle.size(); ++i) EXPECT_EQ(altLetter(middle[i]).scanCode, 30 + i);
  for (size_t i = 0; i < bottom.size(); ++i) EXPECT_EQ(altLetter(bottom[i]).scanCode, 44 + i);
  // The loops look at the scan code alone; this also checks that the character is 0 and that a
  // capital gives the code of its small letter.
  EXPECT_EQ(altLetter('Q'), (KeyStroke{0, 16}));
}

// An unknown name gives nullopt, and case matters: "enter" finds nothing.
TEST(PcKeys, ScriptNamesFindTheirKeys) {
  EXPECT_EQ(pcKeyNamed("PgUp"), PcKey::PageUp);
  EXPECT_EQ(pcKeyNamed("Esc"), PcKey::Escape);
  EXPECT_EQ(pcKeyNamed("F10"), PcKey::F10);
  EXPECT_EQ(pcKeyNamed("Ins"), PcKey::Insert);
  EXPECT_FALSE(pcKeyNamed("F11").has_value());
  EXPECT_FALSE(pcKeyNamed("enter").has_value());
}

}  // namespace
}  // namespace talvex
