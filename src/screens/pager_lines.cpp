/*
 * Cuts text into lines one byte at a time. Its flags outlive each call of take, so a CR and its LF
 * may arrive in different pieces. Once take returns false or the bytes run out, finish is called
 * once: it closes a line still open, as after a Ctrl-Z in mid-line, and moves the lines out.
 */
#include "screens/pager_lines.h"

#include <utility>

namespace talvex {
namespace {

constexpr char CARRIAGE_RETURN = '\r';
constexpr char LINE_FEED = '\n';
constexpr char NUL = '\0';
constexpr char END_OF_FILE_MARK = '\x1a';  // Ctrl-Z

}  // namespace

PagerLineSplitter::PagerLineSplitter(std::size_t capacity, std::size_t lineKeep)
    : capacity_(capacity), lineKeep_(lineKeep) {}

void PagerLineSplitter::endLine() {
  lines_.push_back(std::move(line_));
  line_.clear();
  inLine_ = false;
  if (lines_.size() >= capacity_) done_ = true;
}

bool PagerLineSplitter::take(std::string_view bytes) {
  for (const char c : bytes) {
    if (done_) break;
    if (c == END_OF_FILE_MARK) {
      done_ = true;
      break;
    }
    if (lineFeedGoesWithCr_) {
      lineFeedGoesWithCr_ = false;
      if (c == LINE_FEED) continue;
    }
    if (!inLine_) {
      // Matters for a capacity of 0; otherwise endLine has already set done_ with the last line.
      if (lines_.size() >= capacity_) {
        done_ = true;
        break;
      }
      inLine_ = true;
      afterKeptLineFeed_ = false;
    }
    if (c == CARRIAGE_RETURN && !afterKeptLineFeed_) {
      lineFeedGoesWithCr_ = true;
      endLine();
      continue;
    }
    // A CR kept after a LF clears this again, so in LF CR CR the second CR ends the line.
    afterKeptLineFeed_ = c == LINE_FEED;
    if (c != NUL && line_.size() < lineKeep_) line_ += c;
  }
  return !done_;
}

std::vector<std::string> PagerLineSplitter::finish() {
  if (inLine_ && lines_.size() < capacity_) endLine();
  return std::move(lines_);
}

std::vector<std::string> splitPagerLines(std::string_view bytes, std::size_t capacity,
                                         std::size_t lineKeep) {
  PagerLineSplitter splitter(capacity, lineKeep);
  splitter.take(bytes);
  return splitter.finish();
}

}  // namespace talvex
