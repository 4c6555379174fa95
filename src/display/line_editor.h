// The editing of one line of keyboard entry on the surface, key by key.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/display.h"
#include "platform/pc_keys.h"

namespace talvex {

constexpr size_t ENTRY_MAX_LENGTH = 255;

// Where the characters of an entry lie on the screen. The entry begins at the text cursor and
// runs on over as many rows as it needs, each new row reached by a line end (with its scroll).
class EntryLayout {
 public:
  struct Cell {
    int row;
    int column;
  };

  explicit EntryLayout(Display& display);

  // The cell of the character at index, reaching a new row first when the entry needs one;
  // nothing for a cell scrolled off the top.
  std::optional<Cell> cellOf(size_t index);

  // Puts the text cursor just after the first length characters, as printing them would have.
  void placeCursorAfter(size_t length);

 private:
  void addRow();

  Display& display_;
  int startColumn_;        // 1-81; 81 when the entry begins with the wrap pending
  std::vector<int> rows_;  // the screen row of each row of the entry; 0 once scrolled away
};

// The line buffer, its edit position and insert mode, drawn as they change.
class LineEditor {
 public:
  explicit LineEditor(Display& display) : display_(display), layout_(display) {}

  // Applies one key text; true when it was Enter, which ends the entry.
  bool apply(std::string_view key);

  // The cursor block at the edit position, drawn by exclusive-or; hide undoes show.
  void showCursor();
  void hideCursor();

  // Ends the entry: the text cursor just after the line.
  void finish() { layout_.placeCursorAfter(line_.size()); }

  const std::string& line() const { return line_; }

 private:
  bool applyCharacter(unsigned char code);
  void applyEditingKey(NamedKeyStroke named);
  bool type(char c);
  void erase(size_t from, size_t count);
  void moveTo(size_t position);
  void toggleInsert() { insertMode_ = !insertMode_; }
  void beep();
  void redrawFrom(size_t from, size_t shownBefore);

  Display& display_;
  EntryLayout layout_;
  std::string line_;
  size_t position_ = 0;
  bool insertMode_ = false;
  std::optional<EntryLayout::Cell> cursorCell_;
  bool cursorLowerHalf_ = false;
};

}  // namespace talvex
