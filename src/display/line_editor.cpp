/*
 * Edits one line of keyboard entry in place on the surface. A key text becomes a change to the
 * buffer, the edit position or insert mode, and a change to the text redraws the cells from that
 * point on. The layout maps buffer indexes to screen cells and adds rows as the entry grows, which
 * may scroll the earlier ones. The cursor block is exclusive-ored over the text, so it must be
 * hidden before a key is applied and shown again afterwards.
 */
#include "display/line_editor.h"

#include <algorithm>
#include <cctype>

#include "display/text_cells.h"
#include "display/text_output.h"

namespace talvex {
namespace {

constexpr int TAB_WIDTH = 8;

// Control characters of the editing keys (Ctrl with a letter gives the letter's place, 1-26).
enum Control : unsigned char {
  CTRL_B = 2,
  CTRL_E = 5,
  CTRL_F = 6,
  CTRL_G = 7,
  BACKSPACE = 8,
  TAB = 9,
  CTRL_J = 10,
  CTRL_K = 11,
  CTRL_L = 12,
  ENTER = 13,
  CTRL_N = 14,
  CTRL_R = 18,
  CTRL_U = 21,
  ESCAPE = 27,
};

bool isWordCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// Skips separators leftwards, then the word before them: in "ab cd", position 5 gives 3 and
// position 3 gives 0.
size_t previousWordStart(const std::string& line, size_t position) {
  while (position > 0 && !isWordCharacter(line[position - 1])) --position;
  while (position > 0 && isWordCharacter(line[position - 1])) --position;
  return position;
}

// Leaves the current word, then skips the separators after it; with no later word the result is
// the end of the line.
size_t nextWordStart(const std::string& line, size_t position) {
  while (position < line.size() && isWordCharacter(line[position])) ++position;
  while (position < line.size() && !isWordCharacter(line[position])) ++position;
  return position;
}

}  // namespace

EntryLayout::EntryLayout(Display& display)
    : display_(display),
      startColumn_(display.surface.cursorColumn),
      rows_{display.surface.cursorRow} {}

void EntryLayout::addRow() {
  DisplaySurface& surface = display_.surface;
  surface.cursorRow = static_cast<uint8_t>(rows_.back());
  const bool scrolls = rows_.back() >= SCROLL_LAST_ROW;
  lineEnd(display_);
  if (scrolls) {
    // Rows 1-29 moved up one; row 30 stays where it is.
    for (int& row : rows_) {
      // A row at 1 drops to 0, which marks it as scrolled away; a row already at 0 stays there.
      if (row >= 1 && row <= SCROLL_LAST_ROW) --row;
    }
  }
  rows_.push_back(surface.cursorRow);
}

// Counts cells from the left edge of the entry's first row. With 80 columns, a start in column 75
// and index 10 give 74 + 10 = 84, so the second row, column 5. A start in column 81 puts index 0
// in column 1 of a new row.
std::optional<EntryLayout::Cell> EntryLayout::cellOf(size_t index) {
  const size_t cellsFromRowStart = static_cast<size_t>(startColumn_ - 1) + index;
  const size_t entryRow = cellsFromRowStart / TEXT_COLUMNS;
  while (rows_.size() <= entryRow) addRow();
  if (rows_[entryRow] == 0) return std::nullopt;
  return Cell{rows_[entryRow], static_cast<int>(cellsFromRowStart % TEXT_COLUMNS) + 1};
}

void EntryLayout::placeCursorAfter(size_t length) {
  DisplaySurface& surface = display_.surface;
  const size_t cellsFromRowStart = static_cast<size_t>(startColumn_ - 1) + length;
  // Nothing precedes the cursor here, and the subtraction below would wrap around in an unsigned
  // type.
  if (cellsFromRowStart == 0) {
    surface.cursorRow = static_cast<uint8_t>(rows_.front());
    surface.cursorColumn = 1;
    return;
  }
  // Just after the last character, where a full row leaves the wrap pending (column 81).
  const size_t last = cellsFromRowStart - 1;
  const size_t entryRow = std::min(last / TEXT_COLUMNS, rows_.size() - 1);
  // An entry row that has scrolled away is stored as 0, so the cursor is held at row 1 at least.
  surface.cursorRow = static_cast<uint8_t>(std::max(rows_[entryRow], 1));
  surface.cursorColumn = static_cast<uint8_t>(last % TEXT_COLUMNS + 2);
}

bool LineEditor::apply(std::string_view key) {
  if (key.empty()) return false;
  if (key.size() == 1) return applyCharacter(static_cast<unsigned char>(key[0]));
  if (key[0] != '\0') return false;
  const std::optional<NamedKeyStroke> named = pcKeyOfScanCode(static_cast<unsigned char>(key[1]));
  if (named) applyEditingKey(*named);
  return false;
}

bool LineEditor::applyCharacter(unsigned char code) {
  // The code is unsigned, so bytes from 128 up count as text and not as negative control values.
  if (code >= ' ') {
    type(static_cast<char>(code));
    return false;
  }
  switch (code) {
    case ENTER:
      return true;
    case BACKSPACE:
      if (position_ > 0) {
        // Stepping back first makes the erase hit the character before the cursor; at position 0
        // Backspace removes the first character instead.
        --position_;
        erase(position_, 1);
      } else {
        erase(0, 1);
      }
      break;
    case TAB:
      // Types at least one blank: from position 3 it types five, from 8 eight. It stops early when
      // the line is full.
      do {
        if (!type(' ')) break;
      } while (position_ % TAB_WIDTH != 0);
      break;
    case ESCAPE:
    case CTRL_U:
      position_ = 0;
      erase(0, line_.size());
      insertMode_ = false;
      break;
    case CTRL_B:
      applyEditingKey({PcKey::Left, KeyModifier::Ctrl});
      break;
    case CTRL_F:
      applyEditingKey({PcKey::Right, KeyModifier::Ctrl});
      break;
    case CTRL_K:
      applyEditingKey({PcKey::Home, KeyModifier::None});
      break;
    case CTRL_N:
      applyEditingKey({PcKey::End, KeyModifier::None});
      break;
    case CTRL_E:
      applyEditingKey({PcKey::End, KeyModifier::Ctrl});
      break;
    case CTRL_R:
      toggleInsert();
      break;
    case CTRL_G:
    case CTRL_L:
      beep();
      break;
    default:  // Ctrl+J and the other control characters do nothing here
      break;
  }
  return false;
}

void LineEditor::applyEditingKey(NamedKeyStroke named) {
  if (named.modifier == KeyModifier::Ctrl) {
    if (named.key == PcKey::Left) moveTo(previousWordStart(line_, position_));
    if (named.key == PcKey::Right) moveTo(nextWordStart(line_, position_));
    if (named.key == PcKey::End) {
      erase(position_, line_.size() - position_);
      insertMode_ = false;
    }
    return;  // Ctrl with the other keys does nothing here
  }
  // Shift gives the plain key's code and comes here as the plain key; Alt forms are ignored.
  if (named.modifier != KeyModifier::None) return;
  switch (named.key) {
    case PcKey::Left:
      moveTo(position_ > 0 ? position_ - 1 : 0);
      break;
    case PcKey::Right:
      // At the end of the line, Right lengthens the entry by a blank instead of standing still.
      if (position_ == line_.size()) {
        insertMode_ = false;
        type(' ');
      } else {
        moveTo(position_ + 1);
      }
      break;
    case PcKey::Home:
      moveTo(0);
      break;
    case PcKey::End:
      moveTo(line_.size());
      break;
    case PcKey::Delete:
      erase(position_, 1);
      break;
    case PcKey::Insert:
      toggleInsert();
      break;
    case PcKey::Up:
    case PcKey::Down:
      beep();
      break;
    default:  // the function keys and every other key without a character are ignored
      break;
  }
}

bool LineEditor::type(char c) {
  // Overwriting inside a full line is still allowed; only a key that would make the line longer is
  // refused with a beep.
  const bool lengthens = insertMode_ || position_ == line_.size();
  if (lengthens && line_.size() >= ENTRY_MAX_LENGTH) {
    beep();
    return false;
  }
  const size_t shownBefore = line_.size();
  if (insertMode_) {
    line_.insert(position_, 1, c);
  } else if (position_ < line_.size()) {
    line_[position_] = c;
  } else {
    line_ += c;
  }
  redrawFrom(position_, shownBefore);
  ++position_;
  return true;
}

// Leaves the edit position alone, so callers set it to suit. Past the end it does nothing, which
// makes Delete at the end of the line harmless.
void LineEditor::erase(size_t from, size_t count) {
  if (from >= line_.size() || count == 0) return;
  const size_t shownBefore = line_.size();
  line_.erase(from, count);
  redrawFrom(from, shownBefore);
}

// Any cursor movement ends insert mode, even one that stays at the same position.
void LineEditor::moveTo(size_t position) {
  position_ = position;
  insertMode_ = false;
}

void LineEditor::beep() {
  display_.platform.beep();
}

// Characters move when the line changes in its middle: every cell from the change to the old
// end is drawn again, blanks where the line has become shorter.
void LineEditor::redrawFrom(size_t from, size_t shownBefore) {
  DisplaySurface& surface = display_.surface;
  const size_t until = std::max(shownBefore, line_.size());
  for (size_t i = from; i < until; ++i) {
    const std::optional<EntryLayout::Cell> cell = layout_.cellOf(i);
    // A character whose row has scrolled away stays in the line but is no longer drawn.
    if (!cell) continue;
    const char c = i < line_.size() ? line_[i] : ' ';
    drawGlyphCell(surface, cell->row, cell->column, static_cast<uint8_t>(c), surface.foreground);
  }
}

void LineEditor::showCursor() {
  // Asking for the cell can itself add a row and scroll, when the edit position lies just past a
  // full row.
  cursorCell_ = layout_.cellOf(position_);
  cursorLowerHalf_ = insertMode_;
  if (!cursorCell_) return;
  DisplaySurface& surface = display_.surface;
  xorCellBlock(surface, cursorCell_->row, cursorCell_->column, surface.foreground,
               cursorLowerHalf_);
}

void LineEditor::hideCursor() {
  if (!cursorCell_) return;
  DisplaySurface& surface = display_.surface;
  // Repeating the exclusive-or with the remembered cell and shape restores the pixels, even if
  // insert mode has changed since.
  xorCellBlock(surface, cursorCell_->row, cursorCell_->column, surface.foreground,
               cursorLowerHalf_);
  // Forgetting the cell keeps a second hide from drawing the block again.
  cursorCell_.reset();
}

}  // namespace talvex
