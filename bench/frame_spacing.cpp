// Notes when the X server receives each frame of a window, for the given
// seconds: one line per frame, the monotonic time in nanoseconds at which
// the window's damage reached this client. Frames drawn at an even pace
// but sent to the server unevenly judder on screen; this sees what the
// server got, not when the program began drawing.
//
//   qv_frame_spacing WINDOW-ID SECONDS OUT-FILE
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The blits of one frame reach the server in one burst; damage closer
// together than this belongs to the same frame.
constexpr int64_t SAME_FRAME_NS = 3000000;

int64_t now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: qv_frame_spacing WINDOW-ID SECONDS OUT-FILE\n");
    return 2;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const int64_t end = now() + static_cast<int64_t>(std::atof(argv[2]) * 1e9);
  Display* display = XOpenDisplay(nullptr);
  int eventBase = 0, errorBase = 0;
  if (!display || !XDamageQueryExtension(display, &eventBase, &errorBase)) {
    std::fprintf(stderr, "qv_frame_spacing: no display with the damage extension\n");
    return 1;
  }
  // One event each time the damage goes from none to some; taking the
  // damage away at once makes the next frame raise the next event.
  const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
  std::vector<int64_t> frames;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  for (int64_t at = now(); at < end; at = now()) {
    if (!XPending(display)) {
      poll(&connection, 1, static_cast<int>((end - at) / 1000000) + 1);
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != eventBase + XDamageNotify) continue;
    XDamageSubtract(display, damage, None, None);
    XFlush(display);
    if (frames.empty() || at - frames.back() > SAME_FRAME_NS) frames.push_back(at);
  }
  XDamageDestroy(display, damage);
  XCloseDisplay(display);
  FILE* out = std::fopen(argv[3], "w");
  if (!out) return 1;
  for (int64_t at : frames) std::fprintf(out, "%lld\n", static_cast<long long>(at));
  return std::fclose(out) == 0 ? 0 : 1;
}
