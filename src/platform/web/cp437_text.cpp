#include "platform/web/cp437_text.h"

#include <array>

#include "platform/platform.h"

namespace talvex {
namespace {

// The glyphs of bytes 0-31 (0 shown as a space).
constexpr std::array<char16_t, 32> LOW_SYMBOLS = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  //
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  //
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  //
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  //
};

// Bytes 128-255: accented letters, box drawing, Greek and mathematics.
constexpr std::array<char16_t, 128> HIGH_CHARACTERS = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  //
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  //
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  //
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  //
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  //
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  //
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  //
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  //
};

bool isBlank(char32_t character) {
  return character == U' ' || character == 0x00A0;
}

constexpr int MAX_UTF8_BYTES = 4;

// Writes character in UTF-8 at out (room for MAX_UTF8_BYTES) and returns the end of it.
char* putUtf8(char* out, char32_t character) {
  if (character < 0x80) {
    *out++ = static_cast<char>(character);
  } else if (character < 0x800) {
    *out++ = static_cast<char>(0xC0 | (character >> 6));
    *out++ = static_cast<char>(0x80 | (character & 0x3F));
  } else if (character < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (character >> 12));
    *out++ = static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (character & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (character >> 18));
    *out++ = static_cast<char>(0x80 | ((character >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (character & 0x3F));
  }
  return out;
}

}  // namespace

char32_t cp437ToUnicode(uint8_t byte) {
  if (byte < 32) return LOW_SYMBOLS[byte];
  if (byte == 127) return 0x2302;
  if (byte < 127) return byte;
  return HIGH_CHARACTERS[byte - 128];
}

void appendUtf8(std::string& text, char32_t character) {
  std::array<char, MAX_UTF8_BYTES> bytes{};
  const char* end = putUtf8(bytes.data(), character);
  text.append(bytes.data(), static_cast<size_t>(end - bytes.data()));
}

std::string screenTextOf(std::span<const uint8_t> cells) {
  if (cells.size() != static_cast<size_t>(SCREEN_TEXT_ROWS) * SCREEN_TEXT_COLUMNS) return {};
  // Written into place, not appended a character at a time: the page makes this text anew on
  // every tick that moves a figure, and there each library call that may throw is a trip out of
  // WebAssembly and back (some 450 a tick).
  std::string text(
      static_cast<size_t>(SCREEN_TEXT_ROWS) * (SCREEN_TEXT_COLUMNS * MAX_UTF8_BYTES + 1), '\0');
  char* const start = text.data();
  char* end = start;
  for (int row = 0; row < SCREEN_TEXT_ROWS; ++row) {
    const auto line =
        cells.subspan(static_cast<size_t>(row) * SCREEN_TEXT_COLUMNS, SCREEN_TEXT_COLUMNS);
    int used = SCREEN_TEXT_COLUMNS;
    while (used > 0 && isBlank(cp437ToUnicode(line[used - 1]))) --used;
    if (used == 0) continue;
    if (end != start) *end++ = '\n';
    for (int column = 0; column < used; ++column) end = putUtf8(end, cp437ToUnicode(line[column]));
  }
  text.resize(static_cast<size_t>(end - start));
  return text;
}

}  // namespace talvex
