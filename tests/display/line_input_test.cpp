/*
 * Feeds whole keystroke scripts to readLineInput and checks the value it returns, the rows it
 * leaves on the screen, the cursor and the beeps. Keys are queued before the call, which then
 * takes them up to the Enter of an accepted entry, so a script for a rejected entry must also hold
 * the retry. Most tests start at row 5, column 1; those that loop over cases set the cursor again
 * for each case and, where old rows would disturb the checks, the graphics mode too.
 */
#include "display/line_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/glyphs.h"
#include "display/text_output.h"
#include "platform/pc_keys.h"
#include "platform/virtual/virtual_platform.h"
#include "support/screen_text.h"

namespace talvex {
namespace {

// Scan codes of the keys without a character.
constexpr uint8_t LEFT = 75, RIGHT = 77, HOME = 71, END = 79, UP = 72, DOWN = 80, INSERT = 82,
                  DELETE = 83, CTRL_LEFT = 115, CTRL_RIGHT = 116, CTRL_END = 117, F1 = 59, F10 = 68;

// One keystroke of a script: a character, or a scan code when character is 0.
struct Key {
  char character = 0;
  uint8_t scanCode = 0;
};
Key scan(uint8_t code) {
  return {0, code};
}
Key ctrl(char letter) {
  // The scan code is dropped, so the editor has to know these keys by their control character
  // alone.
  return {static_cast<char>(ctrlLetter(letter).character), 0};
}

class LineInput : public ::testing::Test {
 protected:
  void SetUp() override {
    selectGraphicsMode(display);
    setColor(display, 14);
    setCursor(display, 5, 1);
    platform.stopAt(60 * MICROSECONDS_PER_SECOND);  // a test that forgets its Enter ends here
  }

  void type(std::string_view text) {
    // Only queues the keys; nothing is read until readLineInput runs. The cast keeps characters
    // above 127 from turning negative.
    for (char c : text) platform.queueKey({static_cast<uint8_t>(c), 0});
  }
  void press(const std::vector<Key>& keys) {
    for (const Key& key : keys) {
      platform.queueKey({static_cast<uint8_t>(key.character), key.scanCode});
    }
  }
  void enter() { type("\r"); }

  // Row r (1-30) showing its own letter, 'A' for row 1, across the whole row.
  void letterEveryRow() {
    for (int row = 1; row <= TEXT_ROWS; ++row) {
      setCursor(display, static_cast<int16_t>(row), 1);
      // Rows 27 to 30 get the characters that follow 'Z', from '[' to '^', so no two rows look
      // alike and a shifted row can be told from its neighbour.
      printText(display, std::string(80, static_cast<char>('A' + row - 1)), false);
    }
  }

  void expectCursor(int row, int column) {
    EXPECT_EQ(display.surface.cursorRow, row);
    EXPECT_EQ(display.surface.cursorColumn, column);
  }

  VirtualPlatform platform;
  Display display{platform};
};

TEST_F(LineInput, NumbersAndTextsOfEachKind) {
  struct Case {
    InputKind kind;
    std::string typed;
    LineValue want;
  };
  // Blanks inside a number are dropped, so "4 217 332 692 117" is one value, and an empty line
  // counts as zero. Unquoted text loses its outer blanks and tabs; quoted text keeps its commas
  // and inner blanks, and a missing closing quote runs to the end of the line.
  const std::vector<Case> cases = {
      {InputKind::Double, "", 0.0},
      {InputKind::Double, "   ", 0.0},
      {InputKind::Double, "483000000000", 483000000000.0},
      {InputKind::Double, "4 217 332 692 117", 4217332692117.0},
      {InputKind::Double, "-2.5  ", -2.5},
      {InputKind::Single, "0.1", 0.1f},
      {InputKind::Single, "", 0.0f},
      {InputKind::Integer, "-32768", int16_t{-32768}},
      {InputKind::Integer, " 12 ", int16_t{12}},
      {InputKind::Integer, "2.5", int16_t{2}},  // halfway goes to the even neighbour
      {InputKind::Integer, "", int16_t{0}},
      {InputKind::Text, "y", std::string("y")},
      {InputKind::Text, " Y ", std::string("Y")},
      {InputKind::Text, "", std::string()},
      {InputKind::Text, "\tTwo words  ", std::string("Two words")},
      {InputKind::Text, "\"a, b \"", std::string("a, b ")},
      {InputKind::Text, "  \"quoted\"  ", std::string("quoted")},
      {InputKind::Text, "\"open to the end", std::string("open to the end")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("typed [" + c.typed + "]");
    // The screen is not cleared between cases, so remains of a longer earlier entry may still
    // stand on row 5; they must not find their way into the value.
    setCursor(display, 5, 1);
    type(c.typed);
    enter();
    // Comparing variants checks the alternative as well as the value: int16_t 12 would not equal
    // the double 12.0.
    EXPECT_EQ(readLineInput(display, "", c.kind), c.want);
    expectCursor(6, 1);
    // The Enter must be consumed too, or it would end the next case's entry before it began.
    EXPECT_EQ(platform.keysWaiting(), 0u);
  }
}

TEST_F(LineInput, EachKindGivesItsOwnAlternative) {
  // All four entries are queued at once; each call must stop at its own Enter and leave the rest.
  // std::get throws if the value holds another alternative than the one asked for.
  type("7\r1.5\r2.25\rok\r");
  EXPECT_EQ(std::get<int16_t>(readLineInput(display, "", InputKind::Integer)), 7);
  EXPECT_EQ(std::get<float>(readLineInput(display, "", InputKind::Single)), 1.5f);
  EXPECT_EQ(std::get<double>(readLineInput(display, "", InputKind::Double)), 2.25);
  EXPECT_EQ(std::get<std::string>(readLineInput(display, "", InputKind::Text)), "ok");
}

TEST_F(LineInput, ABadNumberIsAskedForAgainAfterAnEmptyRow) {
  // The leading 12 is not accepted on its own: one stray character rejects the whole line, and the
  // second entry gives the result.
  type("12abc\r5\r");
  EXPECT_EQ(readLineInput(display, "", InputKind::Double), LineValue(5.0));
  EXPECT_EQ(trimmedRowText(display, 5), "? 12abc");
  EXPECT_EQ(trimmedRowText(display, 6), "");
  EXPECT_EQ(trimmedRowText(display, 7), "Redo from start");
  EXPECT_EQ(trimmedRowText(display, 8), "? 5");
  expectCursor(9, 1);
}

TEST_F(LineInput, AnIntegerOutOfRangeIsAnOverflowAndAskedForAgain) {
  // 40000 is above 32767, the largest int16_t. The extra "Overflow" row pushes the new question to
  // row 9, one lower than after a malformed number.
  type("40000\r7\r");
  EXPECT_EQ(readLineInput(display, "", InputKind::Integer), LineValue(int16_t{7}));
  EXPECT_EQ(trimmedRowText(display, 5), "? 40000");
  EXPECT_EQ(trimmedRowText(display, 6), "");
  EXPECT_EQ(trimmedRowText(display, 7), "Overflow");
  EXPECT_EQ(trimmedRowText(display, 8), "Redo from start");
  EXPECT_EQ(trimmedRowText(display, 9), "? 7");
  expectCursor(10, 1);
}

TEST_F(LineInput, ANumberBeyondItsKindsRangeIsAnOverflowToo) {
  struct Case {
    const char* typed;
    InputKind kind;
    LineValue accepted;
  };
  // 1E39 is beyond a float's largest value of about 3.4E38, and 1D999 beyond a double's of about
  // 1.8E308. The hexadecimal and the octal pattern are both 2 to the power 32, which needs 33
  // bits, so they overflow even where the floating-point kind could hold the number.
  const std::vector<Case> cases = {
      {"1E39\r2\r", InputKind::Single, LineValue(2.0f)},
      {"1D999\r3\r", InputKind::Double, LineValue(3.0)},
      {"-1E400\r4\r", InputKind::Double, LineValue(4.0)},
      // no integer type holds a pattern wider than 32 bits, whatever the kind asked for
      {"&H100000000\r5\r", InputKind::Double, LineValue(5.0)},
      {"&O40000000000\r6\r", InputKind::Single, LineValue(6.0f)},
  };
  for (const Case& c : cases) {
    // Starts from a cleared screen; otherwise rows 7 and 8 could still show the messages of the
    // previous case and the checks would pass on them.
    selectGraphicsMode(display);
    setCursor(display, 5, 1);
    type(c.typed);
    EXPECT_EQ(readLineInput(display, "", c.kind), c.accepted) << c.typed;
    EXPECT_EQ(trimmedRowText(display, 7), "Overflow") << c.typed;
    EXPECT_EQ(trimmedRowText(display, 8), "Redo from start") << c.typed;
  }
}

TEST_F(LineInput, LinesThatAreNotOneValueAreRejected) {
  struct Case {
    InputKind kind;
    std::string typed;
  };
  // An unquoted comma separates values, so "a,b" is two of them and even the trailing one in "y,"
  // is refused. After a closing quote nothing but blanks may follow, which rules out the c in
  // "\"ab\"c".
  const std::vector<Case> cases = {
      {InputKind::Double, "1,5"}, {InputKind::Single, "x"},     {InputKind::Integer, "3 4x"},
      {InputKind::Text, "a,b"},   {InputKind::Text, "\"ab\"c"}, {InputKind::Text, "y,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("typed [" + c.typed + "]");
    selectGraphicsMode(display);
    setCursor(display, 5, 1);
    type(c.typed);
    enter();
    // A retry that every kind accepts, as a number or as the text "0", so that the call can
    // return.
    type("0\r");
    readLineInput(display, "", c.kind);
    EXPECT_EQ(trimmedRowText(display, 7), "Redo from start");
    EXPECT_EQ(trimmedRowText(display, 8), "? 0");
  }
}

TEST_F(LineInput, APromptComesBeforeTheQuestionMark) {
  type("Ann\r");
  EXPECT_EQ(readLineInput(display, "Name", InputKind::Text), LineValue(std::string("Ann")));
  EXPECT_EQ(trimmedRowText(display, 5), "Name? Ann");
}

TEST_F(LineInput, AnEntryOnRow29Or30EndsWithTheScroll) {
  // Only rows 1 to 29 scroll; row 30 stands still. Either way the cursor ends on the emptied row
  // 29.
  for (int row : {29, 30}) {
    SCOPED_TRACE("entry on row " + std::to_string(row));
    letterEveryRow();
    setCursor(display, static_cast<int16_t>(row), 1);
    type("42\r");
    EXPECT_EQ(readLineInput(display, "", InputKind::Double), LineValue(42.0));
    expectCursor(29, 1);
    for (int r = 1; r <= 27; ++r) {
      // Each row shows the letter of the row below it before the scroll: row 1 now has 'B', which
      // is 'A' + 1.
      EXPECT_EQ(rowText(display, r), std::string(80, static_cast<char>('A' + r))) << r;
    }
    // An entry on row 29 moves up to row 28 with the scroll, while one on row 30 stays where it
    // was typed and row 28 takes over row 29's letters.
    if (row == 29) {
      EXPECT_EQ(rowText(display, 28), "? 42" + std::string(76, 'A' + 28));  // the rest stays
      EXPECT_EQ(rowText(display, 30), std::string(80, 'A' + 29));
    } else {
      EXPECT_EQ(rowText(display, 28), std::string(80, 'A' + 28));
      EXPECT_EQ(rowText(display, 30), "? 42" + std::string(76, 'A' + 29));
    }
    EXPECT_EQ(trimmedRowText(display, 29), "");
  }
}

TEST_F(LineInput, AnEntryOnRow30ThatWrapsGoesOnAboveIt) {
  setCursor(display, 30, 1);
  type(std::string(80, 'x'));  // 78 on row 30, then a line end from row 30 scrolls
  press({scan(HOME)});
  type("Y");  // back on row 30, which has not moved
  enter();
  EXPECT_EQ(readLineInput(display, "", InputKind::Text), LineValue("Y" + std::string(79, 'x')));
  EXPECT_EQ(rowText(display, 30), "? Y" + std::string(77, 'x'));
  // The two characters that did not fit went to row 29, and the scroll of the final Enter lifted
  // them to row 28.
  EXPECT_EQ(trimmedRowText(display, 28), "xx");
  EXPECT_EQ(trimmedRowText(display, 29), "");
  expectCursor(29, 1);
}

TEST_F(LineInput, ARejectedEntryOnRow29ScrollsForEveryLine) {
  setCursor(display, 29, 1);
  type("1x\r3\r");
  EXPECT_EQ(readLineInput(display, "", InputKind::Integer), LineValue(int16_t{3}));
  // The first entry has gone up four rows, from 29 to 25: one scroll each for its own Enter, the
  // empty row, the message and the second Enter.
  EXPECT_EQ(trimmedRowText(display, 25), "? 1x");
  EXPECT_EQ(trimmedRowText(display, 26), "");
  EXPECT_EQ(trimmedRowText(display, 27), "Redo from start");
  EXPECT_EQ(trimmedRowText(display, 28), "? 3");
  EXPECT_EQ(trimmedRowText(display, 29), "");
  expectCursor(29, 1);
}

TEST_F(LineInput, EditingKeysAndTheirCtrlTwins) {
  // A script is typed, then keys, then after, then Enter; want is both the returned text and what
  // row 5 must show.
  struct Case {
    const char* what;
    std::string typed;
    std::vector<Key> keys;
    std::string after;
    std::string want;
    // Left out, it demands silence: a case that beeps without saying so fails.
    int beeps = 0;
  };
  // Typing replaces the character under the cursor unless insert is on, and moving or Escape
  // switches insert off. Backspace at the start deletes forwards, so "abc" becomes "bc". A hyphen
  // parts words: from the end of "one two-three", previous word lands on the t of "three". Tab
  // stops lie every 8 characters of the line, not of the screen row: after "ab" six blanks follow,
  // although the "? " has shifted the text by two columns.
  const std::vector<Case> cases = {
      {"overwrite", "abc", {scan(LEFT), scan(LEFT), {'X'}}, "", "aXc"},
      {"insert", "abc", {scan(LEFT), scan(LEFT), scan(INSERT), {'X'}}, "", "aXbc"},
      {"insert, Ctrl+R", "abc", {scan(HOME), ctrl('R'), {'X'}}, "", "Xabc"},
      {"insert twice is off", "abc", {scan(HOME), scan(INSERT), scan(INSERT), {'X'}}, "", "Xbc"},
      {"moving ends insert", "abc", {scan(INSERT), scan(LEFT), {'X'}}, "", "abX"},
      {"backspace", "abc", {{'\b'}}, "", "ab"},
      {"backspace, Ctrl+H", "abc", {scan(LEFT), ctrl('H')}, "", "ac"},
      {"backspace at the start", "abc", {scan(HOME), {'\b'}}, "", "bc"},
      {"delete", "abc", {scan(LEFT), scan(DELETE)}, "", "ab"},
      {"delete at the start", "abc", {scan(HOME), scan(DELETE)}, "", "bc"},
      {"delete at the end", "abc", {scan(DELETE)}, "", "abc"},
      {"right past the end", "ab", {scan(RIGHT), scan(RIGHT)}, "c", "ab  c"},
      {"right inside", "abc", {scan(HOME), scan(RIGHT), {'X'}}, "", "aXc"},
      {"left at the start", "abc", {scan(HOME), scan(LEFT), {'X'}}, "", "Xbc"},
      {"previous word", "one two-three", {scan(CTRL_LEFT)}, "X", "one two-Xhree"},
      {"previous word twice",
       "one two three",
       {scan(CTRL_LEFT), scan(CTRL_LEFT)},
       "X",
       "one Xwo three"},
      {"previous word, Ctrl+B",
       "one two three",
       {ctrl('B'), ctrl('B'), ctrl('B'), ctrl('B')},
       "X",
       "Xne two three"},
      {"next word", "one  two three", {scan(HOME), scan(CTRL_RIGHT)}, "X", "one  Xwo three"},
      {"next word, Ctrl+F", "one two", {scan(HOME), ctrl('F'), ctrl('F')}, "X", "one twoX"},
      {"home and end", "abc", {scan(HOME), scan(END)}, "d", "abcd"},
      {"home and end, Ctrl+K and Ctrl+N", "abc", {ctrl('K'), {'X'}, ctrl('N')}, "d", "Xbcd"},
      {"delete to the end",
       "abcdef",
       {scan(LEFT), scan(LEFT), scan(LEFT), scan(CTRL_END)},
       "",
       "abc"},
      {"delete to the end, Ctrl+E", "abcdef", {scan(HOME), scan(RIGHT), ctrl('E')}, "", "a"},
      {"escape", "abc", {{'\x1b'}}, "xy", "xy"},
      {"escape, Ctrl+U", "abc", {ctrl('U')}, "xy", "xy"},
      {"escape ends insert", "abc", {scan(INSERT), {'\x1b'}}, "xy", "xy"},
      {"tab", "ab", {{'\t'}}, "c", "ab      c"},
      {"tab on a stop", "abcdefgh", {ctrl('I')}, "x", "abcdefgh        x"},
      {"beeping keys", "a", {scan(UP), scan(DOWN), ctrl('G'), ctrl('L')}, "b", "ab", 4},
      {"ignored keys", "a", {scan(F1), scan(F10), ctrl('J')}, "b", "ab"},
      // Alt+Left, Alt+Del, Ctrl+Home, Ctrl+Up, Shift+Tab, Alt+A and a code no key gives.
      {"ignored forms of the editing keys",
       "abc",
       {scan(155), scan(163), scan(119), scan(141), scan(15), scan(30), scan(0)},
       "d",
       "abcd"},
      {"enter anywhere, Ctrl+M", "abc", {scan(HOME)}, "", "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    selectGraphicsMode(display);
    setCursor(display, 5, 1);
    // The count runs on over all cases, so each case is judged by the difference.
    const int beepsBefore = platform.beepCount();
    type(c.typed);
    press(c.keys);
    type(c.after);
    press({ctrl('M')});
    EXPECT_EQ(readLineInput(display, "", InputKind::Text), LineValue(c.want));
    // Pads with blanks and cuts at 80 to compare the full row, so deleted characters must vanish
    // from the screen as well as from the value.
    EXPECT_EQ(rowText(display, 5), ("? " + c.want + std::string(80, ' ')).substr(0, 80));
    EXPECT_EQ(platform.beepCount() - beepsBefore, c.beeps);
  }
}

TEST_F(LineInput, ALongLineWrapsAndStopsAt255CharactersWithABeep) {
  type(std::string(256, 'x'));
  enter();
  EXPECT_EQ(readLineInput(display, "", InputKind::Text), LineValue(std::string(255, 'x')));
  EXPECT_EQ(platform.beepCount(), 1);
  // The question mark and its blank leave 78 places on row 5. With 80 on each of rows 6 and 7 that
  // makes 238, and the remaining 17 of the 255 stand on row 8.
  EXPECT_EQ(rowText(display, 5), "? " + std::string(78, 'x'));
  EXPECT_EQ(rowText(display, 6), std::string(80, 'x'));
  EXPECT_EQ(rowText(display, 7), std::string(80, 'x'));
  EXPECT_EQ(trimmedRowText(display, 8), std::string(17, 'x'));
  expectCursor(9, 1);
}

TEST_F(LineInput, AFullLineStillTakesReplacementsButNotInsertions) {
  type(std::string(255, 'x'));
  press({scan(HOME)});
  type("y");
  press({scan(INSERT)});
  type("z");
  press({scan(END), scan(RIGHT)});
  enter();
  EXPECT_EQ(readLineInput(display, "", InputKind::Text), LineValue("y" + std::string(254, 'x')));
  // One beep for the z, which would have made the line longer, and one for Right at the end, which
  // would have added a blank.
  EXPECT_EQ(platform.beepCount(), 2);
}

TEST_F(LineInput, ALineThatFillsItsRowEndsWithoutABlankRow) {
  type(std::string(78, 'q'));
  enter();
  readLineInput(display, "", InputKind::Text);
  EXPECT_EQ(rowText(display, 5), "? " + std::string(78, 'q'));
  // Two characters of prompt and 78 typed fill all 80 columns, so the cursor has already wrapped
  // to row 6; Enter must not move it on to row 7.
  expectCursor(6, 1);
}

TEST_F(LineInput, APromptThatFillsTheRowLeavesTheEntryToTheNextRow) {
  for (const std::string typed : {"", "ab"}) {
    SCOPED_TRACE("typed [" + typed + "]");
    selectGraphicsMode(display);
    // The "? " takes columns 79 and 80, so the entry itself begins at row 6, column 1.
    setCursor(display, 5, 79);
    type(typed);
    enter();
    readLineInput(display, "", InputKind::Text);
    EXPECT_EQ(rowText(display, 5).substr(78), "? ");
    EXPECT_EQ(trimmedRowText(display, 6), typed);
    // With nothing typed the cursor already stands at the start of a fresh row and Enter leaves it
    // there; after "ab" it goes on to row 7.
    expectCursor(typed.empty() ? 6 : 7, 1);
  }
}

// The cell as it stands, one bit per pixel that has the colour.
std::array<uint8_t, 16> cellBits(const std::array<uint8_t, SCREEN_WIDTH * SCREEN_HEIGHT>& pixels,
                                 int row, int column, uint8_t colour) {
  std::array<uint8_t, 16> bits{};
  for (int dy = 0; dy < 16; ++dy) {
    for (int dx = 0; dx < 8; ++dx) {
      // Rows and columns count from 1 and a cell is 8 by 16 pixels: row 5, column 4 starts at x
      // 24, y 64.
      const int x = (column - 1) * 8 + dx, y = (row - 1) * 16 + dy;
      // The leftmost pixel goes into the highest bit, the layout of the glyph table, so the result
      // can be compared with VGA_GLYPHS directly.
      if (pixels[y * SCREEN_WIDTH + x] == colour) bits[dy] |= static_cast<uint8_t>(0x80 >> dx);
    }
  }
  return bits;
}

TEST_F(LineInput, TheCursorBlockShowsWhileWaitingForAKey) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    int column;     // of the cursor cell on row 5
    uint8_t under;  // the character beneath the block
    bool lowerHalf;
  };
  // The prompt takes columns 1 and 2 and "ab" columns 3 and 4, so the cursor waits in column 5, or
  // after one Left in column 4 over the b.
  const std::vector<Case> cases = {
      {"at the end", {}, 5, ' ', false},
      {"over a character", {scan(LEFT)}, 4, 'b', false},
      {"insert mode", {scan(LEFT), scan(INSERT)}, 4, 'b', true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    selectGraphicsMode(display);
    setColor(display, 14);
    setCursor(display, 5, 1);
    type("ab");
    press(c.keys);
    // The platform's clock carries on from case to case, so the moments below are set relative to
    // it.
    const int64_t now = platform.elapsedMicroseconds();
    std::array<uint8_t, SCREEN_WIDTH * SCREEN_HEIGHT> waiting{}, shown{};
    // Looks at the screen from within the call: by 50 ms the queued keys are used up, and the
    // Enter comes only at 100 ms. Both the surface and the last presented frame are kept, because
    // the block must be handed over as well as drawn.
    platform.at(now + 50'000, [&] {
      waiting = display.surface.pixels;
      shown = platform.lastFrame();
    });
    platform.queueKeyAt(now + 100'000, {'\r', 0});
    readLineInput(display, "", InputKind::Text);

    // Exclusive-or in colour 14 over a glyph drawn in 14: the dots go dark, the rest turns 14.
    std::array<uint8_t, 16> want{};
    for (int dy = 0; dy < 16; ++dy) {
      // Insert mode inverts only pixel rows 8 to 15 of the cell; the upper half keeps the plain
      // glyph.
      const bool blocked = !c.lowerHalf || dy >= 8;
      want[dy] = static_cast<uint8_t>(blocked ? ~VGA_GLYPHS[c.under][dy] : VGA_GLYPHS[c.under][dy]);
    }
    EXPECT_EQ(cellBits(waiting, 5, c.column, 14), want);
    EXPECT_EQ(cellBits(shown, 5, c.column, 14), want);
    // Once the call has returned, the block must be gone and the character beneath it whole again.
    EXPECT_EQ(cellBits(display.surface.pixels, 5, c.column, 14), VGA_GLYPHS[c.under]);
  }
}

}  // namespace
}  // namespace talvex
