// Text from a script, the command line or the environment as the programs' messages show it:
// never raw control bytes, which a terminal would act on, and never more of a line than a reader
// needs.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace talvex {

// The most characters of a script line or an argument that a message quotes.
constexpr std::size_t MOST_QUOTED_CHARACTERS = 80;

// text with every control character written as an escape: \t, \n and \r, any other C0 control
// or DEL as \xNN, a C1 control (U+0080 to U+009F) as \uNNNN, and a byte that is no part of
// well-formed UTF-8 as \xNN. Every other character stays as it is.
std::string escapedForMessage(std::string_view text);

// The first MOST_QUOTED_CHARACTERS characters of text (a character is one UTF-8 sequence, or a
// stray byte), escaped and in double quotes. A longer text is followed by how long it was: the
// quote of a 10 MB line ends in " (the first 80 of 10485760 characters)".
std::string quotedForMessage(std::string_view text);

// The same without the quotes, for a word a message names as it is (an unknown option).
std::string excerptForMessage(std::string_view text);

}  // namespace talvex
