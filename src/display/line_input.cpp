/*
 * Repeats prompt, editing and conversion until a line gives a value of the kind asked for. Each
 * key is awaited with the cursor block shown and applied only after the block is taken off.
 */
#include "display/line_input.h"

#include "display/entry_conversion.h"
#include "display/keyboard.h"
#include "display/line_editor.h"
#include "display/text_output.h"

namespace talvex {
namespace {

// Waits for a key while the cursor block shows at the edit position.
std::string waitWithCursor(Display& display, LineEditor& editor) {
  editor.showCursor();
  std::string key = waitForKey(display);
  editor.hideCursor();
  return key;
}

std::string editLine(Display& display) {
  // The editor takes its first cell from the text cursor, so the prompt must already be printed
  // when it is built.
  LineEditor editor(display);
  while (!editor.apply(waitWithCursor(display, editor))) {
  }
  editor.finish();
  return editor.line();
}

}  // namespace

LineValue readLineInput(Display& display, std::string_view prompt, InputKind kind) {
  for (;;) {
    if (!prompt.empty()) printText(display, prompt, false);
    printText(display, "? ", false);
    const std::string line = editLine(display);
    lineEnd(display);
    ConvertedEntry entry = convertEntryLine(line, kind);
    if (entry.verdict == EntryVerdict::Accepted) return std::move(entry.value);
    lineEnd(display);
    if (entry.verdict == EntryVerdict::Overflow) printText(display, "Overflow", true);
    printText(display, "Redo from start", true);
  }
}

}  // namespace talvex
