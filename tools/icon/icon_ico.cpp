#include "icon_ico.h"

#include <stdexcept>

#include "icon_png.h"
#include "platform/palette.h"

namespace talvex {
namespace {

constexpr int PNG_FROM_SIZE = 256;
constexpr size_t DIRECTORY_BYTES = 6;
constexpr size_t ENTRY_BYTES = 16;
constexpr uint32_t BITMAP_HEADER_BYTES = 40;

void put16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

// A bitmap as an icon holds it: the header (with twice the height, for the colours and the
// mask), the colours as blue, green, red, alpha from the bottom row up, then the mask, one bit a
// pixel (set: transparent), each row padded to four bytes.
std::vector<uint8_t> iconBitmap(const Picture& icon) {
  const auto width = static_cast<uint32_t>(icon.width);
  const auto height = static_cast<uint32_t>(icon.height);
  const uint32_t maskRowBytes = (width + 31) / 32 * 4;
  std::vector<uint8_t> out;
  put32(out, BITMAP_HEADER_BYTES);
  put32(out, width);
  put32(out, height * 2);
  put16(out, 1);   // planes
  put16(out, 32);  // bits a pixel
  put32(out, 0);   // no compression
  put32(out, width * height * 4 + maskRowBytes * height);
  for (int unused = 0; unused < 4; ++unused) put32(out, 0);  // resolution, palette: none
  for (int y = icon.height - 1; y >= 0; --y) {
    for (int x = 0; x < icon.width; ++x) {
      const uint8_t colour = icon.at(x, y);
      const Rgb rgb = colour == TRANSPARENT ? Rgb{0, 0, 0} : PALETTE.at(colour);
      out.insert(out.end(),
                 {rgb.blue, rgb.green, rgb.red, colour == TRANSPARENT ? uint8_t{0} : uint8_t{255}});
    }
  }
  for (int y = icon.height - 1; y >= 0; --y) {
    std::vector<uint8_t> row(maskRowBytes, 0);
    for (int x = 0; x < icon.width; ++x) {
      if (icon.at(x, y) == TRANSPARENT) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

std::vector<uint8_t> icoFile(std::span<const Picture> icons) {
  std::vector<std::vector<uint8_t>> images;
  for (const Picture& icon : icons) {
    if (icon.width != icon.height || icon.width < 1 || icon.width > PNG_FROM_SIZE) {
      throw std::invalid_argument("an icon image is square, 1 to 256 pixels a side");
    }
    images.push_back(icon.width >= PNG_FROM_SIZE ? iconPngBytes(icon) : iconBitmap(icon));
  }
  std::vector<uint8_t> out;
  put16(out, 0);  // reserved
  put16(out, 1);  // an icon, not a cursor
  put16(out, static_cast<uint32_t>(images.size()));
  auto offset = static_cast<uint32_t>(DIRECTORY_BYTES + ENTRY_BYTES * images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    const int size = icons[i].width;
    out.push_back(static_cast<uint8_t>(size == 256 ? 0 : size));  // 0 stands for 256
    out.push_back(static_cast<uint8_t>(size == 256 ? 0 : size));
    out.push_back(0);  // not a palette image
    out.push_back(0);
    put16(out, 1);
    put16(out, 32);
    put32(out, static_cast<uint32_t>(images[i].size()));
    put32(out, offset);
    offset += static_cast<uint32_t>(images[i].size());
  }
  for (const std::vector<uint8_t>& image : images)
    out.insert(out.end(), image.begin(), image.end());
  return out;
}

}  // namespace talvex
