// The pager on the running main screen: pages forward, back and out, and its box.
#include "screens/text_pager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "display/drawing.h"
#include "display/text_output.h"
#include "support/display_fixture.h"
#include "support/screen_fixture.h"
#include "support/screen_text.h"

namespace talvex {
namespace {

using Page = std::vector<std::string>;  // the text of rows 2 to 27 within the field

// Wide enough to fit a reading of the screen between two keys: with 100 ms a reading falls 50 ms
// before its key.
constexpr int64_t KEY_SPACING = milliseconds(100);
constexpr KeyStroke ENTER = {13, 28};
// The character is 0 and only the second code tells the key, so the pager must not take a 0 for no
// key at all.
constexpr KeyStroke CURSOR_DOWN = {0, 80};

KeyStroke key(char c) {
  return {static_cast<uint8_t>(c), 0};
}
std::vector<KeyStroke> keys(std::string_view text) {
  std::vector<KeyStroke> strokes;
  for (char c : text) strokes.push_back(key(c));
  return strokes;
}

// Each line ends in CR LF, the last one too, so the text holds exactly count lines; a count of 0
// gives an empty text.
std::string numberedLines(int count) {
  std::string text;
  for (int k = 1; k <= count; ++k) text += "line " + std::to_string(k) + "\r\n";
  return text;
}

// Lines first to last of numberedLines on rows 2, 3, ..., the rest of the 26 rows empty.
Page pageOf(int first, int last) {
  // Unfilled rows stay empty strings, which is what trimmed makes of a blank row. The index is not
  // checked, so last - first must stay below 26: pageOf(27, 30) fills entries 0 to 3, that is rows
  // 2 to 5.
  Page page(26);
  for (int k = first; k <= last; ++k)
    page[static_cast<size_t>(k - first)] = "line " + std::to_string(k);
  return page;
}
const Page EMPTY_PAGE(26);

std::string trimmed(std::string text) {
  // For a text of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Runs the pager against a scripted clock. Keys and screen readings are scheduled first, then
// pageTextFile runs through them, so a test compares the list of pages seen with the list it
// expects. Each key yields one page: the one standing just before that key arrives.
class TextPager : public ScreenTest {
 protected:
  // Runs the pager on text with one key every 100 ms, and reads the page shown halfway between
  // keys, that is at every pause the keys reach. ended tells whether the pager returned.
  std::vector<Page> pagesShown(const PagerSpec& settings, const std::string& text,
                               const std::vector<KeyStroke>& strokes) {
    run.directory.writeFile(settings.fileName, text);
    return pagesShown(settings, strokes);
  }

  // The same on the file as it stands.
  std::vector<Page> pagesShown(const PagerSpec& settings, const std::vector<KeyStroke>& strokes) {
    // A member, since a pause that never comes leaves its reading scheduled past this call.
    pagesSeen_.clear();
    // Times count from now, not from zero, because a test may run the pager several times on the
    // same platform clock.
    const int64_t start = platform.elapsedMicroseconds();
    for (size_t i = 0; i < strokes.size(); ++i) {
      // The first key comes at start + 100 ms and its reading at start + 50 ms; the second pair
      // follows at 200 and 150 ms. The reading must come first, since the key changes the page.
      const int64_t moment = start + static_cast<int64_t>(i + 1) * KEY_SPACING;
      platform.at(moment - KEY_SPACING / 2, [this] { pagesSeen_.push_back(pageOnScreen()); });
      platform.queueKeyAt(moment, strokes[i]);
    }
    // A limit 500 ms after the last key: a pager that still waits for input is then stopped by
    // ProgramStopped, and the test fails on ended instead of hanging.
    platform.stopAt(start + static_cast<int64_t>(strokes.size() + 5) * KEY_SPACING);
    try {
      pageTextFile(program, settings);
      ended = true;
    } catch (const ProgramStopped&) {
      ended = false;
    }
    return pagesSeen_;
  }

  // Columns 20 to 59 lie on the black field of both pagers.
  Page pageOnScreen() const {
    // Row texts count from 0 and screen columns from 1, so substr(19, 40) takes columns 20 to 59.
    // The 26 rows match the size of the pages pageOf builds.
    Page page;
    for (int row = 2; row <= 27; ++row)
      page.push_back(trimmed(rowText(surface, row).substr(19, 40)));
    return page;
  }

  // Holds the outcome of the latest pagesShown call only, so check it before the next run.
  bool ended = false;

 private:
  std::vector<Page> pagesSeen_;
};

// A full page is followed by a pause even when no line is left. With 26 lines the first key
// therefore leads to an empty field, and only the second key leaves; with 25 lines the first pause
// is already the last.
TEST_F(TextPager, PagesForwardAndEndsAfterTheEndPause) {
  struct Case {
    const char* what;
    int lineCount;
    std::vector<KeyStroke> strokes;
    std::vector<Page> pages;
  };
  const std::vector<Case> cases = {
      {"26 lines: the end pause comes at once over an empty field",
       26,
       keys(" x"),
       {pageOf(1, 26), EMPTY_PAGE}},
      {"30 lines: Enter pages forward, E leaves at the end",
       30,
       {ENTER, key('E')},
       {pageOf(1, 26), pageOf(27, 30)}},
      {"60 lines: an extended key pages forward too",
       60,
       {CURSOR_DOWN, key('.'), ENTER},
       {pageOf(1, 26), pageOf(27, 52), pageOf(53, 60)}},
      {"60 lines: S pages forward in mid-text",
       60,
       keys("Ssr"),
       {pageOf(1, 26), pageOf(27, 52), pageOf(53, 60)}},
      {"25 lines: one page and the end", 25, keys("x"), {pageOf(1, 25)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pagesShown(PORK_PAGER, numberedLines(c.lineCount), c.strokes), c.pages) << c.what;
    EXPECT_TRUE(ended) << c.what;
    // An empty queue shows that the pager took every key and left on the last one, not earlier.
    EXPECT_EQ(platform.keysWaiting(), 0u) << c.what;
  }
}

// B steps back one page from the one shown and stops at the first; S starts again only at the end
// of the text, while in mid-text it pages forward.
TEST_F(TextPager, BackAndStartAgain) {
  struct Case {
    const char* what;
    int lineCount;
    std::string strokes;
    std::vector<Page> pages;
  };
  // The fourth row, traced: two blanks lead to 27-52 and 53-60, B goes back to 27-52, a blank
  // returns to 53-60, S restarts at 1-26 and r leaves. That makes six keys and six pages.
  const std::vector<Case> cases = {
      {"B after the first page shows the first page again",
       60,
       "BR",
       {pageOf(1, 26), pageOf(1, 26)}},
      {"B after the second page shows the first",
       60,
       " bR",
       {pageOf(1, 26), pageOf(27, 52), pageOf(1, 26)}},
      {"52 lines: B at the end shows 27-52 again",
       52,
       "  B x",
       {pageOf(1, 26), pageOf(27, 52), EMPTY_PAGE, pageOf(27, 52), EMPTY_PAGE}},
      {"60 lines: B at the end shows 27-52, S at the end 1-26",
       60,
       "  B Sr",
       {pageOf(1, 26), pageOf(27, 52), pageOf(53, 60), pageOf(27, 52), pageOf(53, 60),
        pageOf(1, 26)}},
      {"30 lines: B at the end shows the first page",
       30,
       " bxx",
       {pageOf(1, 26), pageOf(27, 30), pageOf(1, 26), pageOf(27, 30)}},
      {"20 lines: B at the end shows them again, s starts again",
       20,
       "bsx",
       {pageOf(1, 20), pageOf(1, 20), pageOf(1, 20)}},
      {"R leaves in mid-text", 60, " r", {pageOf(1, 26), pageOf(27, 52)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pagesShown(PORK_PAGER, numberedLines(c.lineCount), keys(c.strokes)), c.pages)
        << c.what;
    EXPECT_TRUE(ended) << c.what;
    EXPECT_EQ(platform.keysWaiting(), 0u) << c.what;
  }
}

TEST_F(TextPager, AnEmptyTextShowsAnEmptyBoxAndItsEndPause) {
  // With no lines the first pause is already the end pause. B and S each bring it up again, still
  // empty, and x leaves.
  const std::vector<Page> pages = pagesShown(SAVINGS_AND_LOAN_PAGER, "", keys("BSx"));
  EXPECT_EQ(pages, (std::vector<Page>{EMPTY_PAGE, EMPTY_PAGE, EMPTY_PAGE}));
  EXPECT_TRUE(ended);
}

TEST_F(TextPager, KeepsTheFirstLinesOfATextLongerThanItsCapacity) {
  // 205 lines in the pork pager: seven full pages, then lines 183 to 200 and the end.
  std::vector<Page> expected;
  for (int first = 1; first <= 157; first += 26) expected.push_back(pageOf(first, first + 25));
  expected.push_back(pageOf(183, 200));
  // Seven blanks turn the seven full pages and x leaves from the eighth, so eight keys match the
  // eight pages expected.
  EXPECT_EQ(pagesShown(PORK_PAGER, numberedLines(205), keys("       x")), expected);
  EXPECT_TRUE(ended);

  // The savings-and-loan pager holds 400: its last page is lines 391 to 400.
  const std::vector<Page> pages =
      pagesShown(SAVINGS_AND_LOAN_PAGER, numberedLines(410), keys(std::string(15, ' ') + "x"));
  // Fifteen full pages hold 390 lines, so the sixteenth starts at 391. The count is asserted
  // because back() on an empty list would be undefined.
  ASSERT_EQ(pages.size(), 16u);
  EXPECT_EQ(pages.back(), pageOf(391, 400));
}

TEST_F(TextPager, ReadsItsFileAfreshEachTime) {
  // Both runs use the same file name and only the content changes between them; a text kept from
  // the first run would show "first" again.
  EXPECT_EQ(pagesShown(PORK_PAGER, "first\r\n", keys("x")).front().front(), "first");
  EXPECT_EQ(pagesShown(PORK_PAGER, "second\r\n", keys("x")).front().front(), "second");
}

// 51 characters with the blanks at its end. The length matters: tests compare exactly 51 cells of
// row 30 and leave the same stretch out of the pixel check.
constexpr const char* PROMPT = "Press [E]nter for next page, [B]ack, [R]eturn:     ";

// Only the right edges differ between the two pagers; the tests share the left, top and bottom
// edges. The frame is the 6 pixels between the boxes, such as x 515 to 520 on the right of the
// pork pager.
struct PagerBoxes {
  const PagerSpec& settings;
  int outerRight;
  int innerRight;
};
const std::vector<PagerBoxes> BOTH_PAGERS = {{PORK_PAGER, 520, 514},
                                             {SAVINGS_AND_LOAN_PAGER, 480, 474}};

TEST_F(TextPager, ShowsABlackFieldInALightBlueFrameWithThePromptOnRowThirty) {
  for (const PagerBoxes& pager : BOTH_PAGERS) {
    run.directory.writeFile(pager.settings.fileName, "");
    // Copied anew for each pager, since the first one leaves its traces on the screen that the
    // second one starts from.
    const DisplaySurface before = surface;
    DisplaySurface shown;
    // The reading and the key must be scheduled before the call, because pageTextFile returns only
    // once the key at 100 ms has ended it.
    after(milliseconds(50), [&] { shown = surface; });
    platform.queueKeyAt(platform.elapsedMicroseconds() + milliseconds(100), key('x'));
    pageTextFile(program, pager.settings);

    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      for (int x = 0; x < SCREEN_WIDTH; ++x) {
        const uint8_t colour = shown.pixel(x, y);
        // The field is tested before the frame, since the outer box contains it too and would
        // demand colour 9 there.
        if (inBox(x, y, 146, 6, pager.innerRight, 434)) {
          ASSERT_EQ(colour, 0) << pager.settings.fileName << " field at " << x << "," << y;
        } else if (inBox(x, y, 140, 0, pager.outerRight, 440)) {
          ASSERT_EQ(colour, 9) << pager.settings.fileName << " frame at " << x << "," << y;
        } else if (!inBox(x, y, 0, 464, 8 * 51 - 1, 479)) {
          ASSERT_EQ(colour, before.pixel(x, y))
              << pager.settings.fileName << " at " << x << "," << y;
        }
      }
    }
    EXPECT_EQ(rowText(shown, 30).substr(0, 51), PROMPT);
    EXPECT_EQ(cellColour(shown, 30, 1), 14);
  }
}

TEST_F(TextPager, APauseBlanksTheWholeFieldAndNothingBeyondIt) {
  // Full rows of text reach across the field and the frame on its right.
  std::string text;
  // 61 characters from column 20 end in column 80, at x 639, past the right edge of both frames.
  // Exactly 26 lines make the second pause come over a field with no new text in it.
  for (int k = 0; k < 26; ++k) text += std::string(61, 'M') + "\r\n";
  for (const PagerBoxes& pager : BOTH_PAGERS) {
    run.directory.writeFile(pager.settings.fileName, text);
    DisplaySurface atFirstPause;
    DisplaySurface atEndPause;
    after(milliseconds(50), [&] { atFirstPause = surface; });
    after(milliseconds(150), [&] { atEndPause = surface; });
    platform.queueKeyAt(platform.elapsedMicroseconds() + milliseconds(100), key(' '));
    platform.queueKeyAt(platform.elapsedMicroseconds() + milliseconds(200), key('x'));
    pageTextFile(program, pager.settings);

    bool textReachedTheRightEdge = false;
    for (int y = 6; y <= 434; ++y) {
      // The last 8 pixels inside the field. Without text there at the first pause, the blanking
      // check below would prove nothing about that edge.
      for (int x = pager.innerRight - 7; x <= pager.innerRight; ++x) {
        textReachedTheRightEdge |= atFirstPause.pixel(x, y) != 0;
      }
    }
    ASSERT_TRUE(textReachedTheRightEdge) << pager.settings.fileName;
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
      for (int x = 0; x < SCREEN_WIDTH; ++x) {
        const bool inField = inBox(x, y, 146, 6, pager.innerRight, 434);
        // Outside the field the first pause is the measure, not a clean frame: letters that ran
        // over the frame and beyond must still stand there.
        ASSERT_EQ(atEndPause.pixel(x, y), inField ? 0 : atFirstPause.pixel(x, y))
            << pager.settings.fileName << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(TextPager, LeavingErasesTheBoxAndBlanksRowTwentyNine) {
  // Fills the screen with colour 5, so that both a spot left unerased and one erased too far show
  // up below.
  drawBox(display, 0, 0, 639, 479, 5, true);
  setCursor(display, 29, 1);
  printText(display, std::string(80, 'X'), false);
  setColor(display, 14);
  pagesShown(PORK_PAGER, numberedLines(3), keys("x"));
  ASSERT_TRUE(ended);

  // Only the first 58 cells are blanked; the other 22 of the 80 keep their X.
  EXPECT_EQ(rowText(surface, 29), std::string(58, ' ') + std::string(22, 'X'));
  EXPECT_EQ(rowText(surface, 30).substr(0, 51), PROMPT) << "the prompt stays";
  // Stops at y 448, where row 29 begins; the two rows from there down are checked as text.
  for (int y = 0; y < 448; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      ASSERT_EQ(surface.pixel(x, y), inBox(x, y, 140, 0, 520, 440) ? 0 : 5) << x << "," << y;
    }
  }
}

TEST_F(TextPager, ALineOfSixtyOneCharactersFitsAndALongerOneStartsTheNextRow) {
  const std::string fits(61, 'F');
  std::string tooLong;
  // The letters run through the alphabet, so a row shifted by one column would not compare equal,
  // as a row of equal letters might.
  for (int i = 0; i < 62; ++i) tooLong += static_cast<char>('a' + i % 26);

  DisplaySurface shown;
  after(milliseconds(50), [&] { shown = surface; });
  pagesShown(PORK_PAGER, fits + "\r\nnext\r\n", keys("x"));
  // 19 cells before the text and 61 of text fill the row of 80 exactly, so nothing wraps.
  EXPECT_EQ(rowText(shown, 2).substr(19), fits);
  EXPECT_EQ(trimmed(rowText(shown, 3).substr(19, 40)), "next");

  after(milliseconds(50), [&] { shown = surface; });
  pagesShown(PORK_PAGER, tooLong + "\r\ntwo\r\n", keys("x"));
  std::string row3 = tooLong;
  row3.replace(19, 3, "two");  // the next line is placed on its own row, over the long one
  // 62 characters do not fit between column 20 and column 80, so the whole line moves to column 1
  // of row 3 and row 2 stays empty. There "two" covers the letters t, u and v at columns 20 to 22.
  EXPECT_EQ(trimmed(rowText(shown, 2).substr(19, 40)), "");
  EXPECT_EQ(rowText(shown, 3).substr(0, 62), row3);
}

TEST_F(TextPager, AMissingFileRaisesFileNotFoundBeforeAnythingIsDrawn) {
  const DisplaySurface before = surface;
  // A value set beforehand shows that the failed call leaves the key of the main program untouched
  // as well as the screen.
  program.figures.key = "P";
  EXPECT_TRUE(raisesRunError(ErrorCode::FileNotFound, [&] { pageTextFile(program, PORK_PAGER); }));
  EXPECT_TRUE(raisesRunError(ErrorCode::FileNotFound,
                             [&] { pageTextFile(program, SAVINGS_AND_LOAN_PAGER); }));
  EXPECT_EQ(surface.pixels, before.pixels);
  EXPECT_EQ(program.figures.key, "P");
}

TEST_F(TextPager, AFileThatCannotBeReadShowsAnEmptyText) {
  // A folder under the file's name exists but has no text to read, so the pager opens with no
  // lines instead of raising FileNotFound as for a missing file.
  std::filesystem::create_directory(PORK_PAGER.fileName);
  // The form without a text is needed here, since the other one would try to write a file where
  // the folder stands.
  const std::vector<Page> pages = pagesShown(PORK_PAGER, keys("x"));
  EXPECT_EQ(pages, std::vector<Page>{EMPTY_PAGE});
  EXPECT_TRUE(ended);
}

TEST_F(TextPager, LeavesTheMainLoopsKeyAlone) {
  program.figures.key = "s";
  // The run pages forward, back, forward again and out, so the key is checked after each kind of
  // move and not just after leaving.
  pagesShown(SAVINGS_AND_LOAN_PAGER, numberedLines(30), keys(" B x"));
  EXPECT_TRUE(ended);
  EXPECT_EQ(program.figures.key, "s");
}

}  // namespace
}  // namespace talvex
