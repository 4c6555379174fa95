#include "display/entry_conversion.h"

#include <optional>

#include "numbers/checked_arithmetic.h"
#include "numbers/number_text.h"
#include "numbers/run_error.h"

namespace talvex {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}

size_t skipBlanks(std::string_view line, size_t at) {
  while (at < line.size() && isBlank(line[at])) ++at;
  return at;
}

std::optional<std::string> entryText(std::string_view line) {
  size_t at = skipBlanks(line, 0);
  std::string text;
  if (at < line.size() && line[at] == '"') {
    const size_t close = line.find('"', at + 1);
    const size_t end = close == std::string_view::npos ? line.size() : close;
    text = line.substr(at + 1, end - at - 1);
    at = close == std::string_view::npos ? line.size() : close + 1;
  } else {
    const size_t comma = line.find(',', at);
    const size_t end = comma == std::string_view::npos ? line.size() : comma;
    text = line.substr(at, end - at);
    text.erase(text.find_last_not_of(" \t\n") + 1);
    at = end;
  }
  // A comma would start a second value, and only one was asked for.
  if (skipBlanks(line, at) != line.size()) return std::nullopt;
  return text;
}

ConvertedEntry accepted(LineValue value) {
  return {EntryVerdict::Accepted, std::move(value)};
}

LineValue narrowed(double number, InputKind kind) {
  switch (kind) {
    case InputKind::Integer:
      return toInteger(number);
    case InputKind::Single:
      return toSingle(number);
    default:
      return overflowChecked(number);
  }
}

// A number beyond the range of its kind (for a double, one that read as infinite; for any kind,
// an "&H" or "&O" pattern wider than 32 bits) is answered with "Overflow", as for an integer,
// rather than stored.
ConvertedEntry convertNumber(std::string_view line, InputKind kind) {
  try {
    const std::optional<double> number = parseEntryNumber(line);
    if (!number) return {};
    return accepted(narrowed(*number, kind));
  } catch (const RunError& error) {
    if (error.code() != ErrorCode::Overflow) throw;
    return {EntryVerdict::Overflow, {}};
  }
}

}  // namespace

ConvertedEntry convertEntryLine(std::string_view line, InputKind kind) {
  if (kind != InputKind::Text) return convertNumber(line, kind);
  std::optional<std::string> text = entryText(line);
  if (!text) return {};
  return accepted(std::move(*text));
}

}  // namespace talvex
