// What the simulator's messages show of a script line or an argument: control characters as
// escapes, at most 80 characters, and how long a cut text was.
#include "app/message_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace talvex {
namespace {

struct EscapeCase {
  std::string text;
  std::string shown;
};

TEST(MessageText, ControlCharactersAreEscapesAndEverythingElseStays) {
  const std::vector<EscapeCase> cases = {
      {"F11", "F11"},
      {"a\tb\nc\rd", "a\\tb\\nc\\rd"},
      // A terminal's clear-screen and bell, DEL and NUL.
      {"\x1b[2J\x07", "\\x1B[2J\\x07"},
      {std::string("x\x7fy\0z", 5), "x\\x7Fy\\x00z"},
      // Well-formed UTF-8 stays; a C1 control written in UTF-8 (U+009B, a CSI) does not.
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8f\xa0", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8f\xa0"},
      {"\xc2\x9b"
       "31m",
       "\\u009B31m"},
      // Bytes that are no part of well-formed UTF-8: a raw C1 byte, a lone lead byte, an overlong
      // form, a surrogate.
      {"\x9b"
       "31m",
       "\\x9B31m"},
      {"\xc3 x", "\\xC3 x"},
      {"\xc0\xaf", "\\xC0\\xAF"},
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},
      {"back\\slash \"quote\"", "back\\slash \"quote\""},
  };
  for (const EscapeCase& c : cases) {
    EXPECT_EQ(escapedForMessage(c.text), c.shown) << c.shown;
    EXPECT_EQ(quotedForMessage(c.text), "\"" + c.shown + "\"") << c.shown;
  }
}

TEST(MessageText, AtMostEightyCharactersAreQuotedWithTheLengthAfterThem) {
  EXPECT_EQ(quotedForMessage(std::string(80, 'a')), "\"" + std::string(80, 'a') + "\"");
  EXPECT_EQ(quotedForMessage(std::string(81, 'a')),
            "\"" + std::string(80, 'a') + "\" (the first 80 of 81 characters)");
  EXPECT_EQ(quotedForMessage(std::string(10 << 20, 'w')),
            "\"" + std::string(80, 'w') + "\" (the first 80 of 10485760 characters)");
  EXPECT_EQ(excerptForMessage("--" + std::string(100, 'x')),
            "--" + std::string(78, 'x') + " (the first 80 of 102 characters)");
  // Characters, not bytes: 100 two-byte letters keep 80 whole ones; 80 control bytes quote as
  // 80 escapes.
  std::string letters;
  for (int i = 0; i < 100; ++i) letters += "\xc3\xa9";
  EXPECT_EQ(quotedForMessage(letters),
            "\"" + letters.substr(0, 160) + "\" (the first 80 of 100 characters)");
  std::string escapes;
  for (int i = 0; i < 80; ++i) escapes += "\\x1B";
  EXPECT_EQ(quotedForMessage(std::string(90, '\x1b')),
            "\"" + escapes + "\" (the first 80 of 90 characters)");
}

}  // namespace
}  // namespace talvex
