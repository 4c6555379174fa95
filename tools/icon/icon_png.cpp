/*
 * Turns a picture of palette indices into a PNG through libpng's simplified API. Both entry points
 * expand the indices to RGBA bytes, describe them in a png_image and hand the two to libpng, one
 * for a file, the other for a vector. When libpng fails, the message it left in the png_image goes
 * into a std::runtime_error.
 */
#include "icon_png.h"

#include <png.h>

#include <stdexcept>

#include "platform/palette.h"

namespace talvex {
namespace {

std::vector<uint8_t> rgbaOf(const Picture& icon) {
  std::vector<uint8_t> rgba;
  rgba.reserve(icon.pixels.size() * 4);
  for (const uint8_t colour : icon.pixels) {
    const Rgb rgb = colour == TRANSPARENT ? Rgb{0, 0, 0} : PALETTE.at(colour);
    rgba.insert(rgba.end(),
                {rgb.red, rgb.green, rgb.blue, colour == TRANSPARENT ? uint8_t{0} : uint8_t{255}});
  }
  return rgba;
}

png_image imageOf(const Picture& icon) {
  // libpng wants the struct zeroed, its opaque pointer above all, and the version set before any
  // call.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(icon.width);
  image.height = static_cast<png_uint_32>(icon.height);
  image.format = PNG_FORMAT_RGBA;
  return image;
}

}  // namespace

void writeIconPng(const std::string& path, const Picture& icon) {
  const std::vector<uint8_t> rgba = rgbaOf(icon);
  png_image image = imageOf(icon);
  // The row stride of 0 tells libpng that rows follow each other without padding, as rgbaOf lays
  // them out.
  if (!png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr)) {
    throw std::runtime_error("cannot write " + path + ": " + image.message);
  }
}

std::vector<uint8_t> iconPngBytes(const Picture& icon) {
  const std::vector<uint8_t> rgba = rgbaOf(icon);
  png_image image = imageOf(icon);
  png_alloc_size_t size = 0;
  // Asked once for the size, then written into room of that size.
  if (png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) {
    std::vector<uint8_t> bytes(size);
    if (png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) {
      bytes.resize(size);
      return bytes;
    }
  }
  throw std::runtime_error(std::string("cannot make a PNG of the icon: ") + image.message);
}

}  // namespace talvex
