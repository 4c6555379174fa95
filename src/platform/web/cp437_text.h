// The screen's text as Unicode: code page 437 characters (what the core prints into its text
// cells) mapped to the characters they show, and a whole screen of cells as lines of UTF-8.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace talvex {

// The Unicode character the glyph of a code page 437 byte shows. Byte 0 (a blank glyph) is a
// space; 1-31 and 127 are the symbols the PC draws for them, not control characters.
char32_t cp437ToUnicode(uint8_t byte);

void appendUtf8(std::string& text, char32_t character);

// SCREEN_TEXT_ROWS x SCREEN_TEXT_COLUMNS cells (0 = no text) as the lines a reader would read:
// each row without its trailing blanks, empty rows left out, joined by '\n'. Empty when cells
// does not hold a whole screen.
std::string screenTextOf(std::span<const uint8_t> cells);

}  // namespace talvex
