// Test support: what a window manager does to a window, sent with Xlib.
// Include it after the library's header, whose names its macros (None,
// True, ...) would clash with.
#pragma once

#include <X11/Xlib.h>

#include <cstring>

// A close request (WM_DELETE_WINDOW), as a window's close button sends it.
inline bool QVTestX11_sendClose(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const bool sent = XSendEvent(display, window, False, NoEventMask, &event) != 0;
  XFlush(display);
  return sent;
}

// The close request to one window by its id.
inline bool QVTestX11_closeWindowId(unsigned long window) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  const bool sent = QVTestX11_sendClose(display, window);
  XCloseDisplay(display);
  return sent;
}

// The close request to every top-level window of that title; true when
// one got it.
inline bool QVTestX11_closeWindow(const char* title) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  bool sent = false;
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, root, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count; ++i) {
      char* name = nullptr;
      if (!XFetchName(display, children[i], &name)) continue;
      if (std::strcmp(name, title) == 0) sent = QVTestX11_sendClose(display, children[i]) || sent;
      XFree(name);
    }
    XFree(children);
  }
  XCloseDisplay(display);
  return sent;
}
