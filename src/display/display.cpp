/*
 * Hands the changed areas to the platform, then clears them so that each is presented once.
 */
#include "display/display.h"

namespace talvex {

void presentChanges(Display& display) {
  DisplaySurface& surface = display.surface;
  if (surface.changed.empty()) return;
  display.platform.present(
      FrameView{surface.pixels.data(), surface.changed.rects(), surface.textCells});
  surface.changed.clear();
}

}  // namespace talvex
