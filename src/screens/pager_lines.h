// The lines of a pager's text as its file holds them: the text cut at its line ends, however
// hostile the file, keeping a bounded number of lines of a bounded length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace talvex {

// The most bytes a line keeps, NULs not counted: more than the 80 x 30 cells of the screen, so a
// line that long already covers the whole screen when printed. The rest of a longer line is read
// to its end but not kept.
constexpr std::size_t PAGER_LINE_KEEP_BYTES = 4096;

// Cuts the bytes of a text file into lines, piece by piece as they are read, keeping the first
// `capacity` lines. A line ends at a CR, which is not part of it, and a LF right after that CR
// goes with it. Any other LF stays in the line, and so does a CR right after such a LF (or a run
// of them). NUL bytes are not stored but still stand between their neighbours, so CR NUL LF
// leaves the LF to the next line. The text ends with its bytes or at the first Ctrl-Z; before
// each line only those two count as the end, so a NUL after the last CR still starts an (empty)
// line. A last line without a CR is still a line. Of a line, the first `lineKeep` bytes are kept.
class PagerLineSplitter {
 public:
  PagerLineSplitter(std::size_t capacity, std::size_t lineKeep);
  // Takes the next bytes of the text; false once no further byte can change the lines (the text
  // has ended at a Ctrl-Z, or the last line kept is complete).
  bool take(std::string_view bytes);
  // The end of the bytes; returns the lines.
  std::vector<std::string> finish();

 private:
  void endLine();

  std::size_t capacity_;
  std::size_t lineKeep_;
  std::vector<std::string> lines_;
  std::string line_;
  bool inLine_ = false;              // a byte of the current line has been taken
  bool afterKeptLineFeed_ = false;   // the last byte taken was a LF kept in the line
  bool lineFeedGoesWithCr_ = false;  // the line just ended at a CR: a LF next belongs to it
  bool done_ = false;
};

// All of bytes through a PagerLineSplitter.
std::vector<std::string> splitPagerLines(std::string_view bytes, std::size_t capacity,
                                         std::size_t lineKeep = PAGER_LINE_KEEP_BYTES);

}  // namespace talvex
