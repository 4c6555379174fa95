// The XImage that describes pixels of ours to Xlib: 32 bits each in the visual's colour masks,
// in this machine's byte order, rows one after the other.
#pragma once

#include <X11/Xlib.h>

#include <cstdint>

namespace talvex {

// False where Xlib refuses the description.
bool describeImage(XImage& image, const Visual& visual, int depth, int width, int height,
                   const uint32_t* pixels);

}  // namespace talvex
