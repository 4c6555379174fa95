// Reads the glyphs of a PSF1 console font (plain or gzip-compressed).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace talvex::font {

constexpr int GLYPH_COUNT = 256;
constexpr int GLYPH_ROWS = 16;

// Row r of glyph g is glyphs[g][r]; the leftmost pixel is the most significant bit.
using GlyphRows = std::array<std::array<uint8_t, GLYPH_ROWS>, GLYPH_COUNT>;

// Throws std::runtime_error, naming the file, when it is missing or not an 8x16 PSF1 font of at
// least 256 glyphs.
GlyphRows readPsfGlyphs(const std::string& path);

}  // namespace talvex::font
