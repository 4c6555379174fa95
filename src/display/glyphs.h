// The 8x16 glyphs of the PC character set (code page 437), one per byte value.
#pragma once

#include <array>
#include <cstdint>

namespace talvex {

constexpr int GLYPH_WIDTH = 8;
constexpr int GLYPH_HEIGHT = 16;

// Row r of the glyph for byte b is VGA_GLYPHS[b][r]; the leftmost pixel is the most significant
// bit.
using GlyphTable = std::array<std::array<uint8_t, GLYPH_HEIGHT>, 256>;

// Generated at build time from the console font the build was configured with.
extern const GlyphTable VGA_GLYPHS;

}  // namespace talvex
