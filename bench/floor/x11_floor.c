/*
 * The floor for the window's cost: the least an X11 program can do to show three small changing
 * rectangles nine times a second in a 1280 x 960 window (a 640 x 480 picture at scale 2), through
 * a shared-memory image, each frame ended with XFlush and no round trip. scripts/measure_cpu.sh
 * runs it beside TALVEX. Build: cc -O2 x11_floor.c -lXext -lX11. Runs until it is killed.
 */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <poll.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>

enum { WIDTH = 1280, HEIGHT = 960, FRAMES_PER_SECOND = 9 };

struct Rect {
  int x, y, width, height;
};
/* Where the main screen's figures change, at scale 2. */
static const struct Rect CHANGING[3] = {{96, 160, 320, 32}, {176, 352, 160, 32}, {368, 688, 12, 6}};
static const uint32_t COLOURS[4] = {0xffff55, 0x55ff55, 0xffffff, 0x555555};

static int64_t nowNs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (int64_t)t.tv_sec * 1000000000 + t.tv_nsec;
}

static void fill(XImage* image, const struct Rect* r, uint32_t colour) {
  for (int y = r->y; y < r->y + r->height; ++y) {
    uint32_t* row = (uint32_t*)(image->data + (size_t)y * image->bytes_per_line);
    for (int x = r->x; x < r->x + r->width; ++x) row[x] = colour;
  }
}

int main(void) {
  Display* display = XOpenDisplay(NULL);
  if (display == NULL || !XShmQueryExtension(display)) {
    fprintf(stderr, "x11_floor: no X display with MIT-SHM\n");
    return 1;
  }
  const int screen = DefaultScreen(display);
  Visual* visual = DefaultVisual(display, screen);
  Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, WIDTH, HEIGHT, 0,
                                      0, BlackPixel(display, screen));
  XStoreName(display, window, "x11-floor");
  XSelectInput(display, window, ExposureMask);
  XMapWindow(display, window);
  GC gc = XCreateGC(display, window, 0, NULL);

  XShmSegmentInfo segment;
  XImage* image = XShmCreateImage(display, visual, (unsigned)DefaultDepth(display, screen), ZPixmap,
                                  NULL, &segment, WIDTH, HEIGHT);
  segment.shmid = shmget(IPC_PRIVATE, (size_t)image->bytes_per_line * HEIGHT, IPC_CREAT | 0600);
  segment.shmaddr = image->data = shmat(segment.shmid, NULL, 0);
  segment.readOnly = False;
  XShmAttach(display, &segment);
  XSync(display, False);
  shmctl(segment.shmid, IPC_RMID, NULL); /* gone once both sides let go */

  const int64_t period = 1000000000 / FRAMES_PER_SECOND;
  int64_t next = nowNs();
  for (unsigned frame = 0;; ++frame) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == Expose && event.xexpose.count == 0) {
        XShmPutImage(display, window, gc, image, 0, 0, 0, 0, WIDTH, HEIGHT, False);
      }
    }
    const int64_t wait = next - nowNs();
    if (wait > 0) {
      struct pollfd connection = {ConnectionNumber(display), POLLIN, 0};
      if (poll(&connection, 1, (int)((wait + 999999) / 1000000)) > 0) continue;
    }
    for (int i = 0; i < 3; ++i) {
      fill(image, &CHANGING[i], COLOURS[(frame + (unsigned)i) % 4]);
      XShmPutImage(display, window, gc, image, CHANGING[i].x, CHANGING[i].y, CHANGING[i].x,
                   CHANGING[i].y, (unsigned)CHANGING[i].width, (unsigned)CHANGING[i].height, False);
    }
    XFlush(display);
    next += period;
  }
}
