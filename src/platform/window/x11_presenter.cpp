#include "platform/window/x11_presenter.h"

#include <SDL_syswm.h>
#include <X11/extensions/Xrender.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/native/screen_layout.h"
#include "platform/window/x11_image.h"
#include "platform/window/x11_shared_image.h"

namespace talvex {
namespace {

// Rows converted and sent in one request: a few kilobytes, never a whole image.
constexpr int ROWS_PER_BLOCK = 16;

// The shared ring: 4 MB, the window pixels of about ten seconds of the counting screen at twice
// the size, so that waiting for the server to catch up is rare.
constexpr size_t RING_PIXELS = size_t{1} << 20;

// An 8-bit colour level in the bits of a true-colour mask: cut to fewer bits as SDL does, or
// repeated into more.
uint32_t levelIn(uint8_t level, unsigned long mask) {
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  const unsigned long value = bits <= 8 ? level >> (8 - bits)
                                        : (static_cast<unsigned long>(level) << (bits - 8)) |
                                              (level >> std::max(0, 16 - bits));
  return static_cast<uint32_t>(value << shift);
}

}  // namespace

struct X11Presenter::Resources {
  ::Display* display = nullptr;
  ::Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  Pixmap surface = 0;  // the surface at its own size, on the server
  GC gc = nullptr;
  Picture source = 0;
  Picture target = 0;

  ~Resources() {
    if (display == nullptr) return;
    if (target != 0) XRenderFreePicture(display, target);
    if (source != 0) XRenderFreePicture(display, source);
    if (gc != nullptr) XFreeGC(display, gc);
    if (surface != 0) XFreePixmap(display, surface);
  }
};

std::unique_ptr<X11Presenter> X11Presenter::of(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return nullptr;
  }
  auto resources = std::make_unique<Resources>();
  ::Display* display = info.info.x11.display;
  int eventBase = 0, errorBase = 0;
  if (!XRenderQueryExtension(display, &eventBase, &errorBase)) return nullptr;
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0) return nullptr;
  // SDL gives a direct-colour visual a linear colour map: pixels are made from the masks alike.
  const int visualClass = attributes.visual->c_class;
  if (visualClass != TrueColor && visualClass != DirectColor) return nullptr;
  XRenderPictFormat* format = XRenderFindVisualFormat(display, attributes.visual);
  if (format == nullptr) return nullptr;
  resources->display = display;
  resources->window = info.info.x11.window;
  resources->visual = attributes.visual;
  resources->depth = attributes.depth;
  auto shared = X11SharedImage::of(display, attributes.visual, attributes.depth, RING_PIXELS);
  if (shared == nullptr) {
    // Without shared memory the surface goes to the server at its own size and is scaled there.
    resources->surface =
        XCreatePixmap(display, resources->window, SCREEN_WIDTH, SCREEN_HEIGHT, attributes.depth);
    resources->source = XRenderCreatePicture(display, resources->surface, format, 0, nullptr);
    XRenderSetPictureFilter(display, resources->source, FilterNearest, nullptr, 0);
  }
  resources->gc = XCreateGC(display, resources->window, 0, nullptr);
  resources->target = XRenderCreatePicture(display, resources->window, format, 0, nullptr);
  auto presenter = std::unique_ptr<X11Presenter>(new X11Presenter(std::move(resources)));
  presenter->window_ = window;
  presenter->shared_ = std::move(shared);
  // Sized once for the widest block: a per-block resize would clear its new part every time.
  if (presenter->shared_ == nullptr) {
    presenter->rowBlock_.resize(static_cast<size_t>(SCREEN_WIDTH) * ROWS_PER_BLOCK);
  }
  return presenter;
}

X11Presenter::X11Presenter(std::unique_ptr<Resources> resources)
    : resources_(std::move(resources)) {
  const Visual* visual = resources_->visual;
  for (int colour = 0; colour < COLOUR_COUNT; ++colour) {
    const Rgb& rgb = PALETTE[colour];
    pixelOf_[colour] = levelIn(rgb.red, visual->red_mask) | levelIn(rgb.green, visual->green_mask) |
                       levelIn(rgb.blue, visual->blue_mask);
  }
  static_assert(COLOUR_COUNT == 16, "a colour takes four bits of a pair's index");
  for (int first = 0; first < COLOUR_COUNT; ++first) {
    for (int second = 0; second < COLOUR_COUNT; ++second) {
      pairOf_[first | second << 4] = {pixelOf_[first], pixelOf_[second]};
    }
  }
}

X11Presenter::~X11Presenter() = default;

void X11Presenter::draw(const uint8_t* surface, std::span<const PixelRect> rects, bool everything) {
  // The size the window really has: where nobody took a full-screen request, SDL's own figure
  // is the size that was asked for. A change of size always brings a whole redraw.
  if (everything || windowWidth_ == 0) readWindowSize();
  const int width = windowWidth_, height = windowHeight_;
  const ScreenLayout layout = layoutFor(width, height);
  useScale(layout.scale);
  left_ = layout.left;
  top_ = layout.top;
  const PixelRect whole{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
  if (everything) paintBorder(width, height);
  for (const PixelRect& rect : everything ? std::span<const PixelRect>(&whole, 1) : rects) {
    if (shared_ != nullptr) {
      putScaledRect(surface, rect, width, height);
    } else {
      putSurfaceRect(surface, rect);
      showSurfaceRect(rect, width, height);
    }
  }
}

void X11Presenter::readWindowSize() {
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(resources_->display, resources_->window, &attributes) != 0) {
    windowWidth_ = attributes.width;
    windowHeight_ = attributes.height;
  } else {
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
  }
}

void X11Presenter::putSurfaceRect(const uint8_t* surface, const PixelRect& rect) {
  Resources& x = *resources_;
  for (int firstRow = rect.y; firstRow < rect.y + rect.height; firstRow += ROWS_PER_BLOCK) {
    const int rows = std::min(ROWS_PER_BLOCK, rect.y + rect.height - firstRow);
    const PixelRect block{rect.x, firstRow, rect.width, rows};
    convertRows(surface, block, rowBlock_.data());
    XImage image;
    if (!describeImage(image, *x.visual, x.depth, rect.width, rows, rowBlock_.data())) return;
    XPutImage(x.display, x.surface, x.gc, &image, 0, 0, rect.x, firstRow,
              static_cast<unsigned>(rect.width), static_cast<unsigned>(rows));
  }
}

void X11Presenter::convertRows(const uint8_t* surface, const PixelRect& rect,
                               uint32_t* pixels) const {
  for (int row = 0; row < rect.height; ++row) {
    const uint8_t* in = surface + static_cast<size_t>(rect.y + row) * SCREEN_WIDTH + rect.x;
    uint32_t* out = pixels + static_cast<size_t>(row) * rect.width;
    int i = 0;
    for (; i + 1 < rect.width; i += 2) {
      std::memcpy(out + i, pairOf_[(in[i] & 0x0F) | (in[i + 1] & 0x0F) << 4].data(), 8);
    }
    if (i < rect.width) out[i] = pixelOf_[in[i] & 0x0F];
  }
}

void X11Presenter::putScaledRect(const uint8_t* surface, const PixelRect& rect, int windowWidth,
                                 int windowHeight) {
  const PixelRect covered = windowRectOf({scale_, left_, top_}, rect, windowWidth, windowHeight);
  if (covered.width == 0) return;
  // Bands of window rows that each fit the ring (a whole redraw at a large scale takes several).
  const int bandRows = static_cast<int>(
      std::clamp<size_t>(shared_->capacityPixels() / covered.width, 1, covered.height));
  const int bottom = covered.y + covered.height;
  for (int y = covered.y; y < bottom; y += bandRows) {
    const PixelRect band{covered.x, y, covered.width, std::min(bandRows, bottom - y)};
    uint32_t* pixels = shared_->reserve(band.width, band.height);
    scaleRows(surface, band, pixels);
    shared_->put(pixels, band.width, band.height, resources_->window, resources_->gc, band.x,
                 band.y);
  }
}

void X11Presenter::scaleRows(const uint8_t* surface, const PixelRect& band,
                             uint32_t* pixels) const {
  // A surface row is scaled once and copied to the further window rows it fills.
  int scaledRow = -1;
  const size_t rowBytes = static_cast<size_t>(band.width) * sizeof(uint32_t);
  for (int y = band.y; y < band.y + band.height; ++y, pixels += band.width) {
    const int surfaceRow = (y - top_) / scale_;
    if (surfaceRow == scaledRow) {
      std::memcpy(pixels, pixels - band.width, rowBytes);
      continue;
    }
    scaledRow = surfaceRow;
    scaleRow(surface + static_cast<size_t>(surfaceRow) * SCREEN_WIDTH, band.x, band.width, pixels);
  }
}

void X11Presenter::scaleRow(const uint8_t* in, int left, int width, uint32_t* out) const {
  // Each window pixel takes the surface pixel it lies in. Only the first and last surface
  // pixels can be cut by the band's edges; those between fill scale window pixels each.
  const int right = left + width;
  int column = (left - left_) / scale_;
  const int firstEnd = std::min(right, left_ + (column + 1) * scale_);
  out = std::fill_n(out, firstEnd - left, pixelOf_[in[column++] & 0x0F]);
  const int wholeColumns = (right - firstEnd) / scale_;
  if (scale_ == 2) {
    for (int i = 0; i < wholeColumns; ++i, out += 2) {
      const int colour = in[column + i] & 0x0F;
      std::memcpy(out, pairOf_[colour | colour << 4].data(), 2 * sizeof(uint32_t));
    }
  } else {
    for (int i = 0; i < wholeColumns; ++i)
      out = std::fill_n(out, scale_, pixelOf_[in[column + i] & 0x0F]);
  }
  column += wholeColumns;
  const int rest = right - firstEnd - wholeColumns * scale_;
  if (rest > 0) std::fill_n(out, rest, pixelOf_[in[column] & 0x0F]);
}

void X11Presenter::showSurfaceRect(const PixelRect& rect, int windowWidth, int windowHeight) {
  const ScreenLayout layout{scale_, left_, top_};
  const PixelRect covered = windowRectOf(layout, rect, windowWidth, windowHeight);
  if (covered.width == 0) return;
  // The transform divides by the scale; each window pixel takes the surface pixel under its
  // centre. An affine transform (1/scale) lets the server take its fast path for scaling by the
  // nearest pixel, well under half the time of the general one that dividing by w = scale takes.
  XRenderComposite(resources_->display, PictOpSrc, resources_->source, None, resources_->target,
                   covered.x - left_, covered.y - top_, 0, 0, covered.x, covered.y,
                   static_cast<unsigned>(covered.width), static_cast<unsigned>(covered.height));
}

void X11Presenter::paintBorder(int windowWidth, int windowHeight) {
  Resources& x = *resources_;
  const XRenderColor black{0, 0, 0, 0xFFFF};
  const int right = left_ + SCREEN_WIDTH * scale_;
  const int bottom = top_ + SCREEN_HEIGHT * scale_;
  const auto fill = [&](int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, windowWidth);
    y1 = std::min(y1, windowHeight);
    if (x1 <= x0 || y1 <= y0) return;
    XRenderFillRectangle(x.display, PictOpSrc, x.target, &black, x0, y0,
                         static_cast<unsigned>(x1 - x0), static_cast<unsigned>(y1 - y0));
  };
  fill(0, 0, windowWidth, top_);               // above
  fill(0, bottom, windowWidth, windowHeight);  // below
  fill(0, top_, left_, bottom);                // left
  fill(right, top_, windowWidth, bottom);      // right
}

void X11Presenter::useScale(int scale) {
  if (scale == scale_) return;
  scale_ = scale;
  if (resources_->source == 0) return;  // scaled here, not by the server
  XTransform transform = {
      {{XDoubleToFixed(1), 0, 0}, {0, XDoubleToFixed(1), 0}, {0, 0, XDoubleToFixed(scale)}}};
  if (affineScaleExact(scale)) {
    const XFixed step = XDoubleToFixed(1.0 / scale);
    transform = {{{step, 0, 0}, {0, step, 0}, {0, 0, XDoubleToFixed(1)}}};
  }
  XRenderSetPictureTransform(resources_->display, resources_->source, &transform);
}

bool X11Presenter::affineScaleExact(int scale) {
  // A window pixel's centre lies at least 1/(2 scale) inside its surface pixel; 1/scale cut to
  // 16 fractional bits moves it by less than (640 scale + 1) / 65536 across the whole picture,
  // which stays short of that up to a scale of 7. A power of two is exact at any scale.
  return scale <= 7 || (scale & (scale - 1)) == 0;
}

}  // namespace talvex
