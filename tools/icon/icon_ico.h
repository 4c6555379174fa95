// The icon as a Windows .ico file, the form a program's resources carry it in: one image per
// size, 32-bit colour with an alpha channel, as a bitmap below 256 pixels (which every version
// of Windows reads) and as PNG at 256 (which keeps the file small).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "icon_picture.h"

namespace talvex {

// The .ico file's bytes holding the given square pictures (at most 256 pixels a side), in
// their order.
std::vector<uint8_t> icoFile(std::span<const Picture> icons);

}  // namespace talvex
