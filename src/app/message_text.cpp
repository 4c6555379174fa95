#include "app/message_text.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace talvex {
namespace {

// The length of the well-formed UTF-8 sequence at text[at], with its code point; 0 when the
// byte there starts none.
std::size_t sequenceAt(std::string_view text, std::size_t at, uint32_t& codePoint) {
  const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(at);
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  std::size_t length = 0;
  uint32_t lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, lowest = 0x80, codePoint = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, lowest = 0x800, codePoint = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, lowest = 0x10000, codePoint = lead & 0x07u;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    codePoint = codePoint << 6 | (byte(at + i) & 0x3Fu);
  }
  // Overlong forms, surrogates and code points past Unicode are not well-formed.
  if (codePoint < lowest || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF)
    return 0;
  return length;
}

void appendEscape(std::string& out, const char* format, unsigned value) {
  char escape[8];
  std::snprintf(escape, sizeof escape, format, value);
  out += escape;
}

// Appends the character at text[at] as a message shows it; returns how many bytes it took.
std::size_t appendCharacter(std::string& out, std::string_view text, std::size_t at) {
  uint32_t codePoint = 0;
  const std::size_t length = sequenceAt(text, at, codePoint);
  if (length == 0) {
    appendEscape(out, "\\x%02X", static_cast<uint8_t>(text[at]));
    return 1;
  }
  if (codePoint == '\t') {
    out += "\\t";
  } else if (codePoint == '\n') {
    out += "\\n";
  } else if (codePoint == '\r') {
    out += "\\r";
  } else if (codePoint < 0x20 || codePoint == 0x7F) {
    appendEscape(out, "\\x%02X", codePoint);
  } else if (codePoint >= 0x80 && codePoint <= 0x9F) {
    appendEscape(out, "\\u%04X", codePoint);
  } else {
    out.append(text.substr(at, length));
  }
  return length;
}

// The escaped first characters of text, and after them how long the text was when it is cut.
struct Excerpt {
  std::string shown;
  std::string lengthNote;  // empty when text is shown whole
};

Excerpt excerptOf(std::string_view text) {
  Excerpt excerpt;
  std::size_t at = 0;
  std::size_t characters = 0;
  while (at < text.size() && characters < MOST_QUOTED_CHARACTERS) {
    at += appendCharacter(excerpt.shown, text, at);
    ++characters;
  }
  if (at == text.size()) return excerpt;
  // Counted only for a text that is cut, which is the rare case.
  std::size_t total = characters;
  uint32_t ignored = 0;
  for (; at < text.size(); ++total) at += std::max<std::size_t>(1, sequenceAt(text, at, ignored));
  excerpt.lengthNote = " (the first " + std::to_string(MOST_QUOTED_CHARACTERS) + " of " +
                       std::to_string(total) + " characters)";
  return excerpt;
}

}  // namespace

std::string escapedForMessage(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) at += appendCharacter(out, text, at);
  return out;
}

std::string quotedForMessage(std::string_view text) {
  const Excerpt excerpt = excerptOf(text);
  return "\"" + excerpt.shown + "\"" + excerpt.lengthNote;
}

std::string excerptForMessage(std::string_view text) {
  const Excerpt excerpt = excerptOf(text);
  return excerpt.shown + excerpt.lengthNote;
}

}  // namespace talvex
