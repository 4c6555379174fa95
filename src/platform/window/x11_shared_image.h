// Pixels handed to the X server through memory both share (MIT-SHM), so that a tick's few
// kilobytes go neither through the socket nor through a copy in the kernel. The memory is used
// as a ring: each image takes the next free stretch, and only when the ring is full does the
// program wait once for the server to have read everything put before it (a round trip about
// every ten seconds on the counting screen at twice the size, and within a large redraw).
#pragma once

#include <X11/Xlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/platform.h"

namespace talvex {

class X11SharedImage {
 public:
  // Nothing where the server is reached over the network, has no MIT-SHM, or cannot attach to
  // our memory: the caller then sends its pixels in the requests.
  static std::unique_ptr<X11SharedImage> of(::Display* display, Visual* visual, int depth,
                                            size_t capacityPixels);
  ~X11SharedImage();
  X11SharedImage(const X11SharedImage&) = delete;
  X11SharedImage& operator=(const X11SharedImage&) = delete;

  size_t capacityPixels() const;
  // Room for a width x height image, its rows one after the other, that the server no longer
  // reads; then put() sends it. Never null; width x height is at most the capacity.
  uint32_t* reserve(int width, int height);
  // Queues the copy of a width x height image, reserved at pixels, to (x, y) of the drawable;
  // the caller flushes.
  void put(const uint32_t* pixels, int width, int height, Drawable target, GC gc, int x, int y);

 private:
  struct Segment;
  explicit X11SharedImage(std::unique_ptr<Segment> segment);

  std::unique_ptr<Segment> segment_;
  size_t used_ = 0;  // pixels of the ring handed out since the server last caught up
};

}  // namespace talvex
