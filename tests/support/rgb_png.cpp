/*
 * Reads and writes RGB pictures through libpng's simplified API, turning its error messages into
 * exceptions.
 */
#include "support/rgb_png.h"

#include <png.h>

#include <stdexcept>

namespace talvex::testing {
namespace {

// libpng requires the version to be set and the other fields to be zero before an image is first
// used.
png_image imageHeader() {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  return image;
}

}  // namespace

RgbPicture readRgbPng(const std::string& path) {
  png_image image = imageHeader();
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    throw std::runtime_error("cannot read " + path + ": " + image.message);
  }
  // 8-bit sRGB output: a file that says it is sRGB (as screenshots do) keeps its levels exactly.
  image.format = PNG_FORMAT_RGB;
  RgbPicture picture;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  // The size follows from format as well as width and height, so format must be set first: 2 x 2
  // pixels in RGB need 12 bytes.
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows packed without gaps, the layout the writer below passes too.
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
    throw std::runtime_error("cannot read " + path + ": " + image.message);
  }
  return picture;
}

void writeRgbPng(const std::string& path, const RgbPicture& picture) {
  png_image image = imageHeader();
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&image, path.c_str(), 0, picture.rgb.data(), 0, nullptr)) {
    throw std::runtime_error("cannot write " + path + ": " + image.message);
  }
}

}  // namespace talvex::testing
