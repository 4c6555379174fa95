// Asks the X server what a user would see of the pointer and the screen saver, for the tests:
//   x11_screen_probe pointer           prints "shown" or "hidden" (the pointer's current image)
//   x11_screen_probe saver             prints "on", "off" or "disabled" (the screen saver)
//   x11_screen_probe saver-after S     has the screen saver come on after S idle seconds
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/scrnsaver.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int pointer(Display* display) {
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (image == nullptr) return 1;
  bool visible = false;
  // Each pixel is ARGB in an unsigned long; a hidden pointer is transparent throughout.
  for (int i = 0; i < image->width * image->height && !visible; ++i) {
    visible = (image->pixels[i] >> 24) != 0;
  }
  XFree(image);
  std::puts(visible ? "shown" : "hidden");
  return 0;
}

int saver(Display* display) {
  XScreenSaverInfo* info = XScreenSaverAllocInfo();
  if (info == nullptr || !XScreenSaverQueryInfo(display, DefaultRootWindow(display), info)) {
    return 1;
  }
  std::puts(info->state == ScreenSaverOn    ? "on"
            : info->state == ScreenSaverOff ? "off"
                                            : "disabled");
  XFree(info);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr || argc < 2) {
    std::fprintf(stderr, "usage: x11_screen_probe pointer | saver | saver-after SECONDS\n");
    return 2;
  }
  int status = 2;
  if (std::strcmp(argv[1], "pointer") == 0) {
    status = pointer(display);
  } else if (std::strcmp(argv[1], "saver") == 0) {
    status = saver(display);
  } else if (std::strcmp(argv[1], "saver-after") == 0 && argc == 3) {
    XSetScreenSaver(display, std::atoi(argv[2]), 0, DontPreferBlanking, AllowExposures);
    status = 0;
  }
  XCloseDisplay(display);
  return status;
}
