// Test support: what a window manager does to a window, sent with Xlib,
// and a window of another client that takes the keyboard.
// Include it after the library's header, whose names its macros (None,
// True, ...) would clash with.
#pragma once

#include <X11/Xlib.h>
#include <unistd.h>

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

// A window of another client at the top left of the screen, over the
// pointer where the tests keep it, for as long as it lives: the library's
// message box when it has the keyboard. Without a window manager the focus
// follows the pointer, so key events go to it and not to the game's window,
// which then never sees a key let go meanwhile.
struct QVTestStandInBox {
  Display* display = nullptr;
  Window window = 0;

  QVTestStandInBox() {
    display = XOpenDisplay(nullptr);
    if (!display) return;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = KeyPressMask | KeyReleaseMask;
    window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 300, 200, 0, CopyFromParent, InputOutput,
                           CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
    XMapRaised(display, window);
    XSync(display, False);
    XWindowAttributes state{};
    for (int i = 0; i < 100 && XGetWindowAttributes(display, window, &state) && state.map_state != IsViewable; ++i) {
      usleep(10000);
    }
  }
  ~QVTestStandInBox() {
    if (!display) return;
    XDestroyWindow(display, window);
    XCloseDisplay(display);
  }
  QVTestStandInBox(const QVTestStandInBox&) = delete;
  QVTestStandInBox& operator=(const QVTestStandInBox&) = delete;

  bool ok() const { return display != nullptr; }
};
