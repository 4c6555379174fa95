#include "screens/update_dialog.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "display/keyboard.h"
#include "display/line_input.h"
#include "display/text_output.h"
#include "pictures/screen_parts.h"
#include "state/data_file.h"

namespace talvex {
namespace {

using FigureField = std::variant<double DebtFigures::*, float DebtFigures::*>;

// One question for a base figure. The default in the text is fixed: it shows the built-in
// figure, never the one in use.
struct FigureQuestion {
  std::string_view text;
  int16_t underscoreCount;
  InputKind kind;
  double defaultValue;  // taken for an exact zero, in the width of the field
  FigureField field;
};

const std::array<FigureQuestion, 3> FIGURE_QUESTIONS = {{
    {"Enter National Debt [Default = 4217332692117]", 13, InputKind::Double, DEFAULT_BASE_DEBT,
     &DebtFigures::baseDebtOrIncrement},
    {"Enter   Deficit     [Default = 483000000000]", 12, InputKind::Double, DEFAULT_DEFICIT,
     &DebtFigures::deficit},
    // The text shows 112492218; the single it stands for is 112492216.
    {"Enter   Taxpayers   [Default = 112492218]", 9, InputKind::Single, DEFAULT_TAXPAYERS,
     &DebtFigures::taxpayers},
}};

constexpr int16_t QUESTION_ROW = 22;
constexpr int16_t FIELD_ROW = 23;
constexpr int16_t TEXT_COLUMN = 4;
// The "? " of the entry stands in columns 33 and 34, so typing starts on the first underscore.
constexpr int16_t ENTRY_COLUMN = 33;
constexpr std::size_t FIELD_INDENT = 31;
constexpr std::string_view SAVE_QUESTION = "Save new data to TALVEXIN.DAT file ? [Y or N]";
constexpr std::string_view SAVE_FAILED = "The figures could not be saved to TALVEXIN.DAT: ";

template <class... Cases>
struct Overloaded : Cases... {
  using Cases::operator()...;
};
template <class... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

void storeFigure(DebtFigures& figures, const FigureQuestion& question, const LineValue& answer) {
  std::visit(Overloaded{[&](double DebtFigures::*field) {
                          const double value = std::get<double>(answer);
                          figures.*field = value == 0 ? question.defaultValue : value;
                        },
                        [&](float DebtFigures::*field) {
                          const float value = std::get<float>(answer);
                          figures.*field =
                              value == 0 ? static_cast<float>(question.defaultValue) : value;
                        }},
             question.field);
}

void askFigure(Program& program, const FigureQuestion& question) {
  Display& display = program.display;
  clearLowerLeft(program);
  setCursor(display, QUESTION_ROW, TEXT_COLUMN);
  printText(display, question.text, true);
  setCursor(display, FIELD_ROW, TEXT_COLUMN);
  printText(display,
            std::string(FIELD_INDENT, ' ') +
                std::string(static_cast<std::size_t>(question.underscoreCount), '_'),
            true);
  setCursor(display, FIELD_ROW, ENTRY_COLUMN);
  storeFigure(program.figures, question, readLineInput(display, "", question.kind));
}

bool answersYes(std::string_view answer) {
  return answer == "y" || answer == "Y";
}

// Why the save failed, in a few words that fit the rest of the row after SAVE_FAILED.
std::string_view failureWords(SaveFailure failure) {
  switch (failure) {
    case SaveFailure::NotARegularFile:
      return "not a regular file.";
    case SaveFailure::FileWriteProtected:
      return "file write-protected.";
    case SaveFailure::FolderWriteProtected:
      return "folder write-protected.";
    case SaveFailure::DiskWriteProtected:
      return "disk write-protected.";
    case SaveFailure::DiskFull:
      return "disk full.";
    case SaveFailure::WriteError:
      break;
  }
  return "write error.";
}

// A save that failed says so where the question stood, and waits for a key.
void reportFailedSave(Program& program, SaveFailure failure) {
  Display& display = program.display;
  guardSteps(
      display.recovery, [&] { clearLowerLeft(program); },
      [&] {
        setCursor(display, QUESTION_ROW, TEXT_COLUMN);
        printText(display, std::string(SAVE_FAILED) + std::string(failureWords(failure)), false);
      },
      [&] {
        setCursor(display, FIELD_ROW, TEXT_COLUMN);
        printText(display, PRESS_ANY_KEY, false);
      },
      [&] { waitForKey(display); });
}

}  // namespace

void runUpdateDialog(Program& program) {
  Display& display = program.display;
  for (const FigureQuestion& question : FIGURE_QUESTIONS) askFigure(program, question);

  clearLowerLeft(program);
  setCursor(display, QUESTION_ROW, TEXT_COLUMN);
  printText(display, SAVE_QUESTION, false);
  const LineValue answer = readLineInput(display, "", InputKind::Text);
  if (answersYes(std::get<std::string>(answer))) {
    if (const std::optional<SaveFailure> failure = saveFigures(program)) {
      reportFailedSave(program, *failure);
    }
  }

  // The info box is blanked last, the per-capita line of the labels with it.
  guardSteps(
      display.recovery, [&] { clearLowerLeft(program); },
      [&] { computeFigures(display, program.figures); }, [&] { drawFigureLabels(program); },
      [&] { drawInfoFrame(program); });
}

}  // namespace talvex
