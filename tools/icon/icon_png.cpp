/*
 * Turns palette indices into RGBA bytes and has libpng's simplified interface write them in one
 * call.
 */
#include "icon_png.h"

#include <png.h>

#include <stdexcept>

#include "platform/palette.h"

namespace talvex {

void writeIconPng(const std::string& path, const Picture& icon) {
  std::vector<uint8_t> rgba;
  rgba.reserve(icon.pixels.size() * 4);
  for (const uint8_t colour : icon.pixels) {
    // TRANSPARENT is no palette index, so it is picked out before at() could throw on it.
    const Rgb rgb = colour == TRANSPARENT ? Rgb{0, 0, 0} : PALETTE.at(colour);
    rgba.insert(rgba.end(),
                {rgb.red, rgb.green, rgb.blue, colour == TRANSPARENT ? uint8_t{0} : uint8_t{255}});
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(icon.width);
  image.height = static_cast<png_uint_32>(icon.height);
  image.format = PNG_FORMAT_RGBA;
  // The row stride of 0 tells libpng that the rows are packed without gaps.
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) {
    throw std::runtime_error("cannot write " + path + ": " + image.message);
  }
}

}  // namespace talvex
