// The update dialog: its questions, the defaults for zero, the save question and the close.
#include "screens/update_dialog.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "state/data_file.h"
#include "support/clock_oracle.h"
#include "support/failing_writes.h"
#include "support/screen_fixture.h"
#include "support/screen_text.h"
#include "support/surface_compare.h"

namespace talvex {
namespace {

using testing::deviceFails;
using testing::noRoomLeft;

constexpr const char* DATA_FILE = "TALVEXIN.DAT";

class UpdateDialog : public ScreenTest {
 protected:
  // Types the four answers, each ended by Enter, then the keys of afterwards, and runs the
  // dialog.
  void answer(const std::string& debt, const std::string& deficit, const std::string& taxpayers,
              const std::string& save, const std::string& afterwards = "") {
    for (const std::string* entry : {&debt, &deficit, &taxpayers, &save}) type(*entry + "\r");
    type(afterwards);
    runUpdateDialog(program);
  }
  bool dataFileExists() const { return std::filesystem::exists(DATA_FILE); }
};

TEST_F(UpdateDialog, EnterAloneThreeTimesThenYSavesTheBuiltInFigures) {
  answer("", "", "", "y");
  EXPECT_EQ(run.directory.readFile(DATA_FILE), "483000000000,4217332692117,1.124922E+08\r\n");
}

TEST_F(UpdateDialog, ZeroTakesTheDefaultAndEveryOtherAnswerStays) {
  struct Case {
    std::string debt, deficit, taxpayers;
    double expectedDebt, expectedDeficit;
    float expectedTaxpayers;
  };
  const std::vector<Case> cases = {
      {"", "", "", 4217332692117.0, 483000000000.0, 112492216.0f},
      {"0", "0", "0", 4217332692117.0, 483000000000.0, 112492216.0f},
      {"-0", "0.0", "0E5", 4217332692117.0, 483000000000.0, 112492216.0f},
      {"-5", "-5", "-5", -5.0, -5.0, -5.0f},
      {"1", "2", "3", 1.0, 2.0, 3.0f},
      {"5000000000000", "300000000000", "112492218", 5e12, 3e11, 112492216.0f},
      {"0.001", "1e-300", "1e-30", 0.001, 1e-300, 1e-30f},
  };
  for (const Case& c : cases) {
    answer(c.debt, c.deficit, c.taxpayers, "n");
    const DebtFigures& figures = program.figures;
    // The close computes the figures afresh: the entered debt is the debt at the year's start.
    EXPECT_EQ(figures.debtAtYearStart, c.expectedDebt) << c.debt;
    EXPECT_EQ(figures.deficit, c.expectedDeficit) << c.deficit;
    EXPECT_EQ(figures.taxpayers, c.expectedTaxpayers) << c.taxpayers;
    EXPECT_EQ(figures.increment(), testing::incrementFor(c.expectedDeficit));
  }
}

TEST_F(UpdateDialog, SavesOnlyOnYOrCapitalY) {
  struct Case {
    std::string answer;
    bool saves;
  };
  const std::vector<Case> cases = {
      {"y", true},
      {"Y", true},
      {"yes", false},
      {"n", false},
      {"N", false},
      {"", false},
      {"yy", false},
      {"y y", false},
      // The entry of a text drops the blanks around it and the quotes of a quoted one.
      {" Y ", true},
      {"\"y\"", true},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(DATA_FILE);
    answer("1", "2", "3", c.answer);
    EXPECT_EQ(dataFileExists(), c.saves) << '"' << c.answer << '"';
    if (c.saves) {
      EXPECT_EQ(run.directory.readFile(DATA_FILE), "2,1,3\r\n");
    }
  }
}

TEST_F(UpdateDialog, AnAnswerOtherThanYLeavesTheFileAsItWas) {
  run.directory.writeFile(DATA_FILE, "1,2,3\r\n");
  answer("7", "8", "9", "N");
  EXPECT_EQ(run.directory.readFile(DATA_FILE), "1,2,3\r\n");
}

TEST_F(UpdateDialog, AfterAFailedSaveAKeyClosesTheDialogWithTheFiguresKept) {
  std::filesystem::create_directory(DATA_FILE);  // the record cannot take its place
  answer("", "", "", "Y", " ");  // the blank goes on from the word that the save failed
  EXPECT_TRUE(std::filesystem::is_directory(DATA_FILE));
  EXPECT_EQ(program.figures.debtAtYearStart, 4217332692117.0);
  EXPECT_EQ(rowText(display, 9).substr(0, 31), "    Debt Burden per Taxpayer   ");
}

// The two rows of each question, read while its entry waits for the first key and once a digit
// is typed. The entry's cursor block stands on the cell after the typed text.
TEST_F(UpdateDialog, AsksEachQuestionOnRowsTwentyTwoAndTwentyThree) {
  struct Question {
    std::string text;
    int underscores;
  };
  const std::vector<Question> questions = {
      {"Enter National Debt [Default = 4217332692117]", 13},
      {"Enter   Deficit     [Default = 483000000000]", 12},
      {"Enter   Taxpayers   [Default = 112492218]", 9},
  };
  struct Seen {
    std::string question, field, questionAfterDigit, fieldAfterDigit;
    std::optional<uint8_t> questionColour;
  };
  std::vector<Seen> seen(questions.size());
  int64_t moment = platform.elapsedMicroseconds();
  for (Seen& s : seen) {
    platform.at(moment + milliseconds(50), [&] {
      s.question = rowText(surface, 22);
      s.field = rowText(surface, 23);
      s.questionColour = cellColour(surface, 22, 4);
    });
    platform.queueKeyAt(moment + milliseconds(100), {'7', 0});
    platform.at(moment + milliseconds(150), [&] {
      s.questionAfterDigit = rowText(surface, 22);
      s.fieldAfterDigit = rowText(surface, 23);
    });
    platform.queueKeyAt(moment + milliseconds(200), {'\r', 0});
    moment += milliseconds(200);
  }
  std::string saveQuestion;
  platform.at(moment + milliseconds(50), [&] { saveQuestion = rowText(surface, 22); });
  platform.queueKeyAt(moment + milliseconds(100), {'\r', 0});
  runUpdateDialog(program);

  for (size_t i = 0; i < questions.size(); ++i) {
    const Question& q = questions[i];
    const Seen& s = seen[i];
    const std::string questionRow = "   " + q.text + std::string(77 - q.text.size(), ' ');
    EXPECT_EQ(s.question, questionRow);
    EXPECT_EQ(s.questionColour, 14);
    // Columns 33 and 34 hold "? "; the underscores stand from column 35, under the cursor first.
    const std::string afterUnderscores(80 - 34 - q.underscores, ' ');
    EXPECT_EQ(s.field.substr(0, 34), std::string(32, ' ') + "? ") << q.text;
    EXPECT_EQ(s.field.substr(35), std::string(q.underscores - 1, '_') + afterUnderscores);
    EXPECT_EQ(s.questionAfterDigit, questionRow);
    EXPECT_EQ(s.fieldAfterDigit.substr(0, 35), std::string(32, ' ') + "? 7") << q.text;
    EXPECT_EQ(s.fieldAfterDigit.substr(36), std::string(q.underscores - 2, '_') + afterUnderscores);
  }
  // The save question ends in column 48; the entry's "? " follows in 49 and 50.
  EXPECT_EQ(saveQuestion.substr(0, 50), "   Save new data to TALVEXIN.DAT file ? [Y or N]? ");
  EXPECT_EQ(saveQuestion.substr(51), std::string(29, ' '));
}

TEST_F(UpdateDialog, ClosesWithTheLowerLeftBlankAndAnEmptyInfoBox) {
  answer("", "", "", "n");
  for (int y = 220; y < SCREEN_HEIGHT; ++y) {
    for (int x = 0; x < SCREEN_WIDTH; ++x) {
      const bool inInfoBox = inBox(x, y, 258, 302, 635, 459);
      const bool belowTheFrame = y >= 300 || x <= 249;
      if (!belowTheFrame || inInfoBox) continue;
      ASSERT_EQ(surface.pixel(x, y), 0) << x << "," << y;
    }
  }
  // The info box: a black field in a cyan ring; the per-capita line is blanked with it.
  for (int y = 302; y <= 459; ++y) {
    for (int x = 258; x <= 635; ++x) {
      const bool ring = inBox(x, y, 261, 307, 612, 446) && !inBox(x, y, 264, 310, 609, 443);
      ASSERT_EQ(surface.pixel(x, y), ring ? 3 : 0) << x << "," << y;
    }
  }
  EXPECT_EQ(rowText(display, 9).substr(0, 31), "    Debt Burden per Taxpayer   ");
  EXPECT_EQ(cellColour(display, 9, 5), 10);
  EXPECT_EQ(surface.foreground, 14);
}

// A save that fails says so on rows 22 and 23 and waits for a key; then the dialog closes as
// after a save, and the earlier record is still there.
TEST_F(UpdateDialog, AFailedSaveSaysWhyAndWaitsForAKey) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    std::string words;
  };
  const std::vector<Case> cases = {
      {"a folder under the name",
       [] {
         std::filesystem::remove(DATA_FILE);
         std::filesystem::create_directory(DATA_FILE);
       },
       "not a regular file."},
      {"a full disk", [this] { program.recordWrite = noRoomLeft; }, "disk full."},
      {"a failing device", [this] { program.recordWrite = deviceFails; }, "write error."},
  };
  answer("", "", "", "n");
  const DisplaySurface closed = surface;
  for (const Case& c : cases) {
    run.directory.writeFile(DATA_FILE, "1,2,3\r\n");
    c.spoil();
    std::string question, prompt, questionLater;
    std::optional<uint8_t> colour;
    after(milliseconds(500), [&] {
      question = rowText(surface, 22);
      prompt = rowText(surface, 23);
      colour = cellColour(surface, 22, 4);
    });
    after(milliseconds(1500), [&] { questionLater = rowText(surface, 22); });
    platform.queueKeyAt(platform.elapsedMicroseconds() + milliseconds(2000), {'x', 0});
    answer("", "", "", "y");
    program.recordWrite = systemWrite;

    const std::string said = "The figures could not be saved to TALVEXIN.DAT: " + c.words;
    EXPECT_EQ(question, "   " + said + std::string(77 - said.size(), ' ')) << c.what;
    EXPECT_EQ(prompt, "   Press any key to continue." + std::string(51, ' ')) << c.what;
    EXPECT_EQ(colour, 14) << c.what;
    EXPECT_EQ(questionLater, question) << c.what << ": the word must stand until a key comes";
    // The close that follows is the one of every answer: not a trace of the word is left.
    EXPECT_TRUE(surfacesMatch(surface, closed)) << c.what;
    EXPECT_EQ(surface.foreground, 14) << c.what;
    if (std::filesystem::is_regular_file(DATA_FILE)) {
      EXPECT_EQ(run.directory.readFile(DATA_FILE), "1,2,3\r\n") << c.what;
    }
    std::filesystem::remove_all(DATA_FILE);
  }
}

// A save that succeeds leaves the screen exactly as an answer that saves nothing does.
TEST_F(UpdateDialog, ASuccessfulSaveLooksExactlyAsNoSave) {
  answer("1", "2", "3", "n");
  const DisplaySurface unsaved = surface;
  answer("1", "2", "3", "y");
  ASSERT_TRUE(dataFileExists());
  EXPECT_TRUE(surfacesMatch(surface, unsaved));
}

}  // namespace
}  // namespace talvex
