#include "platform/window/x11_shared_image.h"

#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <string_view>

#include "platform/window/x11_image.h"

namespace talvex {
namespace {

// Xlib's error handlers take no context of ours: what the attach's handler saw.
bool attachRefused = false;

int onAttachError(::Display*, XErrorEvent*) {
  // Only the attach is in flight while this handler is set.
  attachRefused = true;
  return 0;
}

// Whether the server keeps pixels of this depth as 32 bits each, as our images are: a shared
// image is copied as it stands, without the conversion Xlib makes for a plain one.
bool serverTakes32Bits(::Display* display, int depth) {
  int count = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
  bool found = false;
  for (int i = 0; i < count; ++i) {
    if (formats[i].depth == depth) found = formats[i].bits_per_pixel == 32;
  }
  if (formats != nullptr) XFree(formats);
  return found;
}

// Whether the server runs on this machine: a server elsewhere could know a segment of its own by
// our segment's number and show that one instead of ours.
bool serverIsLocal(::Display* display) {
  const std::string_view name = DisplayString(display);
  return name.starts_with(':') || name.starts_with("unix:");
}

// Attaches the server to the segment; false if it refuses (it cannot reach our memory).
bool attach(::Display* display, XShmSegmentInfo& info) {
  XSync(display, False);  // earlier errors go to the handler they belong to
  attachRefused = false;
  const XErrorHandler previous = XSetErrorHandler(onAttachError);
  const bool sent = XShmAttach(display, &info) != 0;
  XSync(display, False);
  XSetErrorHandler(previous);
  return sent && !attachRefused;
}

}  // namespace

struct X11SharedImage::Segment {
  ::Display* display = nullptr;
  Visual* visual = nullptr;
  int depth = 0;
  size_t capacity = 0;  // in pixels
  XShmSegmentInfo info{};
  bool attached = false;

  uint32_t* pixels() const { return reinterpret_cast<uint32_t*>(info.shmaddr); }

  ~Segment() {
    if (attached) XShmDetach(display, &info);
    if (info.shmaddr != nullptr) shmdt(info.shmaddr);
  }
};

std::unique_ptr<X11SharedImage> X11SharedImage::of(::Display* display, Visual* visual, int depth,
                                                   size_t capacityPixels) {
  if (!serverIsLocal(display) || !XShmQueryExtension(display) ||
      !serverTakes32Bits(display, depth)) {
    return nullptr;
  }
  auto segment = std::make_unique<Segment>();
  segment->display = display;
  segment->visual = visual;
  segment->depth = depth;
  segment->capacity = capacityPixels;
  const int id = shmget(IPC_PRIVATE, capacityPixels * sizeof(uint32_t), IPC_CREAT | 0600);
  if (id < 0) return nullptr;
  void* address = shmat(id, nullptr, 0);
  if (address != reinterpret_cast<void*>(-1)) {
    segment->info.shmid = id;
    segment->info.shmaddr = static_cast<char*>(address);
    segment->info.readOnly = True;
    segment->attached = attach(display, segment->info);
  }
  // Marked for removal at once: it goes when both sides have let go, even if we end abruptly.
  shmctl(id, IPC_RMID, nullptr);
  if (!segment->attached) return nullptr;
  return std::unique_ptr<X11SharedImage>(new X11SharedImage(std::move(segment)));
}

X11SharedImage::X11SharedImage(std::unique_ptr<Segment> segment) : segment_(std::move(segment)) {}

X11SharedImage::~X11SharedImage() = default;

size_t X11SharedImage::capacityPixels() const {
  return segment_->capacity;
}

uint32_t* X11SharedImage::reserve(int width, int height) {
  const size_t pixels = static_cast<size_t>(width) * height;
  if (used_ + pixels > segment_->capacity) {
    // The ring is full: once the server has answered, it has read every image put before.
    XSync(segment_->display, False);
    used_ = 0;
  }
  uint32_t* reserved = segment_->pixels() + used_;
  used_ += pixels;
  return reserved;
}

void X11SharedImage::put(const uint32_t* pixels, int width, int height, Drawable target, GC gc,
                         int x, int y) {
  const Segment& s = *segment_;
  XImage image;
  // The server finds the pixels by their offset in the segment.
  if (!describeImage(image, *s.visual, s.depth, width, height, pixels)) return;
  image.obdata = reinterpret_cast<char*>(const_cast<XShmSegmentInfo*>(&s.info));
  XShmPutImage(s.display, target, gc, &image, 0, 0, x, y, static_cast<unsigned>(width),
               static_cast<unsigned>(height), False);
}

}  // namespace talvex
