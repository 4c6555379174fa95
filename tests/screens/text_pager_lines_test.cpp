// How the pager cuts the bytes of a text file into lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/text_pager.h"

namespace talvex {
namespace {

using namespace std::string_literals;  // "...\0..."s keeps its NUL bytes

// Each row pairs raw input bytes with the exact lines expected from them; why only labels a
// failing row, so a new edge case needs no code of its own.
struct LineCase {
  std::string bytes;
  std::vector<std::string> lines;
  const char* why;
};

TEST(PagerLines, LineEndsAndTheEndOfTheText) {
  // Rows with a NUL need the s suffix: built from a plain literal, bytes would stop at the first
  // NUL, so "o\0ne\r\n" would shrink to "o". In "\x1atwo" the escape ends by itself because t is
  // no hex digit; a letter from a to f there would be read as part of the number.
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
    // The capacity of 400 lies far above the line count of each row, so no case here is cut short
    // by it.
    EXPECT_EQ(splitPagerLines(c.bytes, 400), c.lines) << c.why;
  }
}

TEST(PagerLines, KeepsTheFirstLinesUpToTheCapacity) {
  // The parentheses around the vector keep the macro from splitting its braces at the comma.
  EXPECT_EQ(splitPagerLines("1\r\n2\r\n3\r\n", 2), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(splitPagerLines("1\r\n2\r\n", 2), (std::vector<std::string>{"1", "2"}));
  // The second line has no CR and fills the last free place, so the end of the text must still
  // store it.
  EXPECT_EQ(splitPagerLines("1\r\n2", 2), (std::vector<std::string>{"1", "2"}));
}

}  // namespace
}  // namespace talvex
