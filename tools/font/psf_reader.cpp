/*
 * Reads a font file whole, unpacking gzip data on the way, checks its header and length, and
 * copies the first 256 glyphs into a fixed table. The checks run before the copy, so its indexing
 * needs none of its own.
 */
#include "psf_reader.h"

#include <zlib.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace talvex::font {
namespace {

constexpr uint8_t PSF1_MAGIC0 = 0x36;
constexpr uint8_t PSF1_MAGIC1 = 0x04;
constexpr int PSF1_HEADER_BYTES = 4;

std::vector<uint8_t> readWholeFile(const std::string& path) {
  // gzread passes uncompressed files through unchanged, so both forms read alike.
  std::unique_ptr<gzFile_s, int (*)(gzFile)> file(gzopen(path.c_str(), "rb"), gzclose);
  if (!file) throw std::runtime_error("cannot open font file " + path);
  std::vector<uint8_t> bytes;
  std::array<uint8_t, 4096> chunk{};
  int got = 0;
  // gzread gives 0 at the end of the data and a negative number on an error, which is why got is
  // tested again after the loop.
  while ((got = gzread(file.get(), chunk.data(), chunk.size())) > 0) {
    bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + got);
  }
  if (got < 0) throw std::runtime_error("cannot read font file " + path);
  return bytes;
}

}  // namespace

GlyphRows readPsfGlyphs(const std::string& path) {
  const std::vector<uint8_t> bytes = readWholeFile(path);
  // The length is tested first, so the header bytes are only read when present.
  if (bytes.size() < PSF1_HEADER_BYTES || bytes[0] != PSF1_MAGIC0 || bytes[1] != PSF1_MAGIC1) {
    throw std::runtime_error(path + " is not a PSF1 font");
  }
  if (bytes[3] != GLYPH_ROWS) throw std::runtime_error(path + " does not have 8x16 glyphs");
  // At least 4 + 256 * 16 = 4100 bytes are needed; whatever follows is ignored.
  if (bytes.size() < PSF1_HEADER_BYTES + GLYPH_COUNT * GLYPH_ROWS) {
    throw std::runtime_error(path + " holds fewer than 256 glyphs");
  }
  GlyphRows glyphs{};
  for (int g = 0; g < GLYPH_COUNT; ++g) {
    for (int r = 0; r < GLYPH_ROWS; ++r)
      glyphs[g][r] = bytes[PSF1_HEADER_BYTES + g * GLYPH_ROWS + r];
  }
  return glyphs;
}

}  // namespace talvex::font
