// Build-time tool: writes the glyph table of a PSF1 font as C++ source.
// Usage: psf_font_table FONT.psf[.gz] OUTPUT.cpp
#include <cstdio>
#include <exception>
#include <fstream>
#include <iostream>

#include "psf_reader.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: psf_font_table FONT.psf[.gz] OUTPUT.cpp\n";
    return 2;
  }
  try {
    const auto glyphs = talvex::font::readPsfGlyphs(argv[1]);
    std::ofstream out(argv[2]);
    out << "// Generated at build time from " << argv[1] << "; do not edit.\n"
        << "#include \"display/glyphs.h\"\n\nnamespace talvex {\n\n"
        << "const GlyphTable VGA_GLYPHS = {{\n";
    for (const auto& glyph : glyphs) {
      out << "    {{";
      for (int r = 0; r < talvex::font::GLYPH_ROWS; ++r) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", glyph[r]);
        out << hex << (r + 1 < talvex::font::GLYPH_ROWS ? ", " : "");
      }
      out << "}},\n";
    }
    out << "}};\n\n}  // namespace talvex\n";
    if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
  } catch (const std::exception& error) {
    std::cerr << "psf_font_table: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
