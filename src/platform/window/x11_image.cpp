/*
 * Wraps the caller's pixel buffer in an XImage without copying it, so the buffer must outlive the
 * image's use.
 */
#include "platform/window/x11_image.h"

#include <X11/Xutil.h>

#include <bit>

namespace talvex {

bool describeImage(XImage& image, const Visual& visual, int depth, int width, int height,
                   const uint32_t* pixels) {
  image = XImage{};
  image.width = width;
  image.height = height;
  image.format = ZPixmap;
  // Xlib only reads an image it is given to send.
  image.data = reinterpret_cast<char*>(const_cast<uint32_t*>(pixels));
  image.byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  image.bitmap_unit = 32;
  image.bitmap_bit_order = image.byte_order;
  image.bitmap_pad = 32;
  image.depth = depth;
  // Rows have no padding: a width of 3 gives 12 bytes, already a multiple of the 32-bit pad.
  image.bytes_per_line = width * 4;
  image.bits_per_pixel = 32;
  image.red_mask = visual.red_mask;
  image.green_mask = visual.green_mask;
  image.blue_mask = visual.blue_mask;
  // Comes last, since Xlib checks the fields above and picks its pixel functions by them.
  return XInitImage(&image) != 0;
}

}  // namespace talvex
