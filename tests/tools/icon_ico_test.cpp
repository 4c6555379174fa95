/*
 * Checks icoFile by parsing its output back from raw bytes and comparing the result with the
 * pictures that went in. entryAt decodes a directory record, whose offset and length then lead
 * bitmapPixel to a pixel's colour, alpha and mask bit, or libpng to an embedded PNG. The pictures
 * come from patterned, which mixes transparent and coloured pixels. The last test covers shapes
 * that must be refused with an exception.
 */
#include "icon_ico.h"

#include <gtest/gtest.h>
#include <png.h>

#include <stdexcept>
#include <vector>

#include "platform/palette.h"

namespace talvex {
namespace {

// Low byte first: 0x28 0x00 reads as 40. at() throws past the end, so a file cut short fails the
// test instead of reading stray memory.
uint32_t read16(const std::vector<uint8_t>& bytes, size_t at) {
  return bytes.at(at) | (uint32_t{bytes.at(at + 1)} << 8);
}

uint32_t read32(const std::vector<uint8_t>& bytes, size_t at) {
  return read16(bytes, at) | (read16(bytes, at + 2) << 16);
}

struct Entry {
  int size;
  uint32_t bytes;
  uint32_t offset;
};

Entry entryAt(const std::vector<uint8_t>& file, size_t index) {
  // A 6-byte header precedes the 16-byte records, so entry 1 starts at byte 22.
  const size_t at = 6 + 16 * index;
  const int size = file.at(at) == 0 ? 256 : file.at(at);
  // EXPECT, not ASSERT: the fatal macros return without a value, which a function returning an
  // Entry cannot do.
  EXPECT_EQ(file.at(at + 1), file.at(at)) << "entry " << index << " is not square";
  EXPECT_EQ(read16(file, at + 4), 1u) << "planes of entry " << index;
  EXPECT_EQ(read16(file, at + 6), 32u) << "bits a pixel of entry " << index;
  return {size, read32(file, at + 8), read32(file, at + 12)};
}

// The colour, alpha and mask bit a bitmap entry holds for the picture's pixel (x, y).
struct BitmapPixel {
  Rgb rgb;
  uint8_t alpha;
  bool masked;
};

BitmapPixel bitmapPixel(const std::vector<uint8_t>& file, const Entry& entry, int x, int y) {
  // At 32 bits a pixel there is no palette, so the colours follow the 40-byte header directly.
  const size_t pixels = entry.offset + 40;
  const int row = entry.size - 1 - y;  // bottom row first
  const size_t at = pixels + (static_cast<size_t>(row) * entry.size + x) * 4;
  // Mask rows are padded to whole 32-bit words: 22 pixels take 4 bytes, 48 take 8.
  const size_t maskRow = (static_cast<size_t>(entry.size) + 31) / 32 * 4;
  const size_t mask = pixels + static_cast<size_t>(entry.size) * entry.size * 4 + row * maskRow;
  // The leftmost pixel is the top bit: x = 10 is bit 0x20 of the row's byte 1.
  const bool masked = (file.at(mask + x / 8) & (0x80 >> (x % 8))) != 0;
  // The file stores blue, green, red, alpha, hence the descending offsets.
  return {{file.at(at + 2), file.at(at + 1), file.at(at)}, file.at(at + 3), masked};
}

// A square of the given size, each pixel a colour of its own or TRANSPARENT.
Picture patterned(int size) {
  Picture picture{size, size, {}};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // The transparent pixels shift from row to row (x = 0, 5, 10 in row 0, x = 3, 8, 13 in row
      // 1), so swapped or flipped rows do not match.
      picture.pixels.push_back((x + 2 * y) % 5 == 0 ? TRANSPARENT
                                                    : static_cast<uint8_t>((x * 7 + y) % 16));
    }
  }
  return picture;
}

TEST(IconIco, EachSizeIsAnEntryWhoseBitmapHoldsEveryPixelAndItsMask) {
  // All are below 256 and so stored as bitmaps; 16, 22, 24 and 48 also need padding in their mask
  // rows.
  const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128};
  std::vector<Picture> icons;
  for (const int size : sizes) icons.push_back(patterned(size));
  const std::vector<uint8_t> file = icoFile(icons);
  ASSERT_EQ(read16(file, 0), 0u);
  ASSERT_EQ(read16(file, 2), 1u) << "an icon, not a cursor";
  ASSERT_EQ(read16(file, 4), sizes.size());
  size_t expectedOffset = 6 + 16 * sizes.size();
  for (size_t i = 0; i < sizes.size(); ++i) {
    const Entry entry = entryAt(file, i);
    const Picture& icon = icons[i];
    ASSERT_EQ(entry.size, sizes[i]);
    ASSERT_EQ(entry.offset, expectedOffset) << "entries follow each other";
    const size_t maskBytes = (static_cast<size_t>(entry.size) + 31) / 32 * 4 * entry.size;
    // For size 16 this is 40 + 1024 + 64 = 1128 bytes, so the image after it starts at 118 + 1128
    // = 1246.
    ASSERT_EQ(entry.bytes, 40 + static_cast<size_t>(entry.size) * entry.size * 4 + maskBytes);
    ASSERT_LE(entry.offset + entry.bytes, file.size());
    EXPECT_EQ(read32(file, entry.offset), 40u);
    EXPECT_EQ(read32(file, entry.offset + 4), static_cast<uint32_t>(entry.size));
    EXPECT_EQ(read32(file, entry.offset + 8), static_cast<uint32_t>(2 * entry.size))
        << "colours and mask, each the picture's height";
    for (int y = 0; y < entry.size; ++y) {
      for (int x = 0; x < entry.size; ++x) {
        const BitmapPixel pixel = bitmapPixel(file, entry, x, y);
        const uint8_t colour = icon.at(x, y);
        SCOPED_TRACE(testing::Message() << "size " << entry.size << " at " << x << "," << y);
        // The colour bytes under a transparent pixel are left unchecked, as they do not show.
        if (colour == TRANSPARENT) {
          ASSERT_EQ(pixel.alpha, 0);
          ASSERT_TRUE(pixel.masked);
        } else {
          ASSERT_EQ(pixel.alpha, 255);
          ASSERT_FALSE(pixel.masked);
          ASSERT_EQ(pixel.rgb.red, PALETTE[colour].red);
          ASSERT_EQ(pixel.rgb.green, PALETTE[colour].green);
          ASSERT_EQ(pixel.rgb.blue, PALETTE[colour].blue);
        }
      }
    }
    expectedOffset += entry.bytes;
  }
  EXPECT_EQ(file.size(), expectedOffset) << "nothing after the last image";
}

TEST(IconIco, TheLargestSizeIsAPngOfThePicture) {
  const Picture icon = patterned(256);
  // The small bitmap comes first so that the PNG has to be found through its entry's offset.
  const std::vector<uint8_t> file = icoFile(std::vector<Picture>{patterned(16), icon});
  const Entry entry = entryAt(file, 1);
  ASSERT_EQ(entry.size, 256) << "256 is written as 0";
  ASSERT_EQ(entry.offset + entry.bytes, file.size());
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&image, file.data() + entry.offset, entry.bytes))
      << image.message;
  // Set between the two calls: the first fills in the file's own format, and both PNG_IMAGE_SIZE
  // and the final read go by this one, four bytes a pixel.
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) << image.message;
  ASSERT_EQ(image.width, 256u);
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      const uint8_t colour = icon.at(x, y);
      const size_t at = (static_cast<size_t>(y) * 256 + x) * 4;
      ASSERT_EQ(rgba[at + 3], colour == TRANSPARENT ? 0 : 255) << x << "," << y;
      if (colour != TRANSPARENT) {
        ASSERT_EQ(rgba[at], PALETTE[colour].red) << x << "," << y;
      }
    }
  }
}

TEST(IconIco, PicturesThatNoEntryCanHoldAreRefused) {
  // Not square, empty, and one pixel over the limit; each is passed alone so that one refusal
  // cannot hide another.
  const std::vector<Picture> refused = {
      Picture{16, 8, std::vector<uint8_t>(16 * 8, 1)},
      Picture{0, 0, {}},
      patterned(257),
  };
  for (const Picture& picture : refused) {
    EXPECT_THROW(icoFile(std::vector<Picture>{picture}), std::invalid_argument)
        << picture.width << "x" << picture.height;
  }
}

}  // namespace
}  // namespace talvex
