/*
 * Converts between a surface of colour indices and a PNG file through libpng's simplified
 * interface. Writing hands the indices over together with the palette; reading asks for plain RGB
 * and looks each pixel up in that same palette, so a written surface comes back as equal colours.
 * Every failure is thrown as a runtime_error that names the path.
 */
#include "app/sim/png_snapshot.h"

#include <png.h>

#include <stdexcept>

#include "app/message_text.h"
#include "display/surface.h"

namespace talvex {
namespace {

// The palette as libpng's simplified interface wants it: red, green, blue bytes per entry.
std::array<uint8_t, COLOUR_COUNT * 3> paletteBytes() {
  std::array<uint8_t, COLOUR_COUNT * 3> bytes{};
  for (int i = 0; i < COLOUR_COUNT; ++i) {
    // Entry i fills bytes 3i to 3i + 2, so colour 5 is at bytes 15, 16 and 17.
    bytes[i * 3] = PALETTE[i].red;
    bytes[i * 3 + 1] = PALETTE[i].green;
    bytes[i * 3 + 2] = PALETTE[i].blue;
  }
  return bytes;
}

// Only an exact match counts; -1 means the colour is not in the palette. If two entries were
// equal, the lower index would be returned.
int paletteIndexOf(const uint8_t* rgb) {
  for (int i = 0; i < COLOUR_COUNT; ++i) {
    if (PALETTE[i].red == rgb[0] && PALETTE[i].green == rgb[1] && PALETTE[i].blue == rgb[2]) {
      return i;
    }
  }
  return -1;
}

// libpng requires the structure to be zeroed and its version set before the first call that uses
// it.
png_image imageHeader() {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  return image;
}

}  // namespace

void writeSurfacePng(const std::string& path, std::span<const uint8_t> pixels) {
  // libpng receives a bare pointer without a length, so a shorter span would be read past its end.
  // The size must be 640 * 480 = 307200 bytes.
  if (pixels.size() != static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT) {
    throw std::runtime_error("cannot write " + escapedForMessage(path) +
                             ": the surface is not 640 x 480");
  }
  png_image image = imageHeader();
  image.width = SCREEN_WIDTH;
  image.height = SCREEN_HEIGHT;
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = COLOUR_COUNT;
  // Kept in a local because libpng reads it through a pointer during the call below. The row
  // stride of 0 passed there means rows packed without gaps.
  const auto palette = paletteBytes();
  // With 16 colour-map entries libpng writes a 4-bit indexed image whose indices are ours.
  if (!png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, palette.data())) {
    throw std::runtime_error("cannot write " + escapedForMessage(path) + ": " + image.message);
  }
}

std::vector<uint8_t> readSurfacePng(const std::string& path) {
  png_image image = imageHeader();
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    throw std::runtime_error("cannot read " + escapedForMessage(path) + ": " + image.message);
  }
  if (image.width != SCREEN_WIDTH || image.height != SCREEN_HEIGHT) {
    // A successful begin leaves libpng holding memory and the open file. png_image_finish_read
    // releases them itself, so only this early way out has to.
    png_image_free(&image);
    throw std::runtime_error("cannot read " + escapedForMessage(path) +
                             ": the image is not 640 x 480");
  }
  // Colours are matched, not indices, so any image made of palette colours reads back alike.
  image.format = PNG_FORMAT_RGB;
  // The size depends on image.format, so the format must be set first: three bytes a pixel make
  // 921600.
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    throw std::runtime_error("cannot read " + escapedForMessage(path) + ": " + image.message);
  }
  std::vector<uint8_t> pixels(static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT);
  for (size_t i = 0; i < pixels.size(); ++i) {
    // Pixel i starts at byte 3i. For the message, i = 1283 gives column 3 and row 2.
    const int index = paletteIndexOf(&rgb[i * 3]);
    if (index < 0) {
      throw std::runtime_error("cannot read " + escapedForMessage(path) + ": pixel (" +
                               std::to_string(i % SCREEN_WIDTH) + ", " +
                               std::to_string(i / SCREEN_WIDTH) + ") is not a palette colour");
    }
    pixels[i] = static_cast<uint8_t>(index);
  }
  return pixels;
}

}  // namespace talvex
