// Preloaded into the program by its end-to-end test of a start that meets
// the X server resetting, which drops a connection that comes meanwhile:
// the first connection fails so, the later ones go to the server.
#include <dlfcn.h>

extern "C" void* XOpenDisplay(const char* name) {
  using Open = void* (*)(const char*);
  static bool dropped = false;
  if (!dropped) {
    dropped = true;
    return nullptr;
  }
  static const Open open = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "XOpenDisplay"));
  return open ? open(name) : nullptr;
}
