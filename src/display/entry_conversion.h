// Turning a finished line of keyboard entry into the value that was asked for.
#pragma once

#include <string_view>

#include "display/line_input.h"

namespace talvex {

enum class EntryVerdict { Accepted, Rejected, Overflow };

struct ConvertedEntry {
  EntryVerdict verdict = EntryVerdict::Rejected;
  LineValue value;  // of the kind asked for, when accepted
};

// Numbers: one number and nothing after it but blanks (an empty line is 0); an integer outside
// -32768 to 32767 is Overflow. Text: blanks before it skipped; a quoted text runs to the next
// quote, any other to the first comma without its trailing blanks; only blanks may follow it.
ConvertedEntry convertEntryLine(std::string_view line, InputKind kind);

}  // namespace talvex
