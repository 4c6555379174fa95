// How the pager cuts the bytes of a text file into lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/pager_lines.h"

namespace talvex {
namespace {

using namespace std::string_literals;  // "...\0..."s keeps its NUL bytes

// One input, the lines it must give, and the rule it shows, which is printed on failure.
struct LineCase {
  std::string bytes;
  std::vector<std::string> lines;
  const char* why;
};

// A CR ends a line and takes one directly following LF with it, so "one\r\r\ntwo" gives "one", an
// empty line and "two". An LF not consumed this way is ordinary text and makes a CR right behind
// it text too. NULs never appear in a line, yet they still separate the bytes around them. In new
// cases, avoid a hex digit directly after \x1a, because the escape would swallow it.
TEST(PagerLines, LineEndsAndTheEndOfTheText) {
  const std::vector<LineCase> cases = {
      {"", {}, "no bytes, no lines"},
      {"one\r\ntwo\r\n", {"one", "two"}, "CR LF ends a line"},
      {"one\rtwo\r", {"one", "two"}, "CR alone ends a line"},
      {"one\r\ntwo", {"one", "two"}, "a last line without CR is still a line"},
      {"\r\n", {""}, "an empty line"},
      {"\r\n\r\n", {"", ""}, "two empty lines"},
      {"one\r\r\ntwo", {"one", "", "two"}, "CR CR LF: an empty line between"},
      {"one\r\n\rtwo", {"one", "", "two"}, "a CR after the consumed LF ends an empty line"},
      {"one\ntwo\r\n", {"one\ntwo"}, "a lone LF stays in the line"},
      {"\n", {"\n"}, "a lone LF is a line of its own"},
      {"one\n\rtwo\r", {"one\n\rtwo"}, "a CR right after a kept LF stays too"},
      {"one\n\n\rtwo", {"one\n\n\rtwo"}, "also after a run of LFs"},
      {"one\n\r\rtwo", {"one\n\r", "two"}, "the CR after the kept CR ends the line"},
      {"one\nx\rtwo", {"one\nx", "two"}, "a CR further on ends the line"},
      {"o\0ne\r\n"s, {"one"}, "NUL is dropped"},
      {"\0\0\r\n"s, {""}, "a line of NULs is empty"},
      {"one\r\0\ntwo"s, {"one", "\ntwo"}, "a NUL between CR and LF keeps them apart"},
      {"one\r\n\0"s, {"one", ""}, "a NUL after the last line end starts one more line"},
      {"\x1a", {}, "Ctrl-Z at the start: nothing"},
      {"one\r\n\x1atwo\r\n", {"one"}, "Ctrl-Z ends the text"},
      {"one\x1atwo", {"one"}, "Ctrl-Z within a line ends it and the text"},
      {"one\r\n\x1a", {"one"}, "a Ctrl-Z after the last line adds nothing"},
      {std::string(300, 'x') + "\r\n", {std::string(300, 'x')}, "a line of any length"},
  };
  for (const LineCase& c : cases) {
    // The capacity of 400 is far above the line count of any case, so no line is lost to it here.
    EXPECT_EQ(splitPagerLines(c.bytes, 400), c.lines) << c.why;
  }
}

// Capacity counts lines, not bytes. A third line is dropped, while a second one is kept whether or
// not a line end closes it.
TEST(PagerLines, KeepsTheFirstLinesUpToTheCapacity) {
  EXPECT_EQ(splitPagerLines("1\r\n2\r\n3\r\n", 2), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(splitPagerLines("1\r\n2\r\n", 2), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(splitPagerLines("1\r\n2", 2), (std::vector<std::string>{"1", "2"}));
}

// The file arrives in pieces: wherever the pieces break, the lines are those of the whole text.
TEST(PagerLines, PiecesBreakingAnywhereGiveTheLinesOfTheWholeText) {
  // Many of these texts have a meaning that depends on the previous byte, such as CR before LF or
  // a CR after a kept LF. A cut between the two shows whether the splitter remembers that byte
  // from one piece to the next.
  const std::vector<std::string> texts = {
      "one\r\ntwo\r\n",  "one\r\r\ntwo",    "one\n\rtwo\r",    "one\n\n\rtwo",
      "one\n\r\rtwo",    "one\r\0\ntwo"s,   "one\r\n\0"s,      "one\x1atwo\r\n",
      "a\r\nb\r\nc\r\n", "\0\0\r\n\r\n\n"s, "one\r\n\x1a\r\n",
  };
  for (const std::string& text : texts) {
    for (const std::size_t capacity : {std::size_t{1}, std::size_t{2}, std::size_t{400}}) {
      const std::vector<std::string> whole = splitPagerLines(text, capacity);
      // Both ends are included, so the first or the second piece is empty once.
      for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        PagerLineSplitter splitter(capacity, PAGER_LINE_KEEP_BYTES);
        // A false result means no more bytes are wanted, so the rest is withheld. For
        // "one\x1atwo\r\n" cut at 4, the first piece already ends the text.
        if (splitter.take(std::string_view(text).substr(0, cut))) {
          splitter.take(std::string_view(text).substr(cut));
        }
        // finish() must also deliver a last line that no CR has closed, such as "two" in
        // "one\r\r\ntwo".
        EXPECT_EQ(splitter.finish(), whole) << testing::PrintToString(text) << " cut at " << cut;
      }
      PagerLineSplitter byteByByte(capacity, PAGER_LINE_KEEP_BYTES);
      for (const char c : text) {
        // The view covers the loop's own copy of the byte, which lasts for this pass only.
        if (!byteByByte.take(std::string_view(&c, 1))) break;
      }
      EXPECT_EQ(byteByByte.finish(), whole) << testing::PrintToString(text) << " byte by byte";
    }
  }
}

// take() returns true while later bytes could still change the kept lines, which lets a caller
// stop reading early. A full count of lines is not enough: after "1\r\n2" with capacity 2, the
// second line could still become "23".
TEST(PagerLines, TheSplitterSaysWhenNoFurtherByteCanMatter) {
  struct Case {
    std::string bytes;
    std::size_t capacity;
    bool wantsMore;
  };
  const std::vector<Case> cases = {
      {"1\r\n2\r\n", 2, false},  // the last line kept is complete
      {"1\r\n2", 2, true},       // the second line may go on
      {"1\r\n", 2, true},
      {"1\x1a", 400, false},  // the text has ended
      {"", 1, true},
  };
  for (const Case& c : cases) {
    PagerLineSplitter splitter(c.capacity, PAGER_LINE_KEEP_BYTES);
    EXPECT_EQ(splitter.take(c.bytes), c.wantsMore) << testing::PrintToString(c.bytes);
  }
}

// Each line keeps at most three bytes here, but the dropped bytes still steer the splitting. In
// "abcd\n\rxyz\rnow" the LF is the fifth byte and is not kept, yet the CR after it does not end
// the line. Only the CR after "xyz" does, which leaves "abc" and "now".
TEST(PagerLines, ALongLineKeepsItsFirstBytesAndTheNextLineStillFollows) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
    const char* why;
  };
  const std::vector<Case> cases = {
      {"abcdef\r\ngh", {"abc", "gh"}, "the rest of the line is read but not kept"},
      {"abc\r\n", {"abc"}, "a line of exactly the bytes kept"},
      {"a\0\0b\0cd\r"s, {"abc"}, "NULs are not counted"},
      {"abcd\n\rxyz\rnow", {"abc", "now"}, "a LF past the kept bytes still keeps its CR"},
      {"abcdef\x1agh", {"abc"}, "a Ctrl-Z past the kept bytes still ends the text"},
  };
  for (const Case& c : cases) {
    // The third argument is the number of bytes kept per line; the second is still the number of
    // lines.
    EXPECT_EQ(splitPagerLines(c.bytes, 400, 3), c.lines) << c.why;
  }
}

}  // namespace
}  // namespace talvex
