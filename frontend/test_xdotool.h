// Test support for screens in a window of a private X server: real key
// events sent by xdotool from a shell beside the screen under test, and a
// real close request as a window manager sends it.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

// Last: its macros (None, True, ...) would clash with the headers above.
#include <X11/Xlib.h>

extern char** environ;

// Presses each key in turn, once the window is there and the pointer on it.
inline std::string QVTest_pressKeys(const char* title, const std::vector<std::string>& keys) {
  std::string script = std::string("id=$(timeout 20 xdotool search --sync --name '") + title +
                       "' | head -n 1) && xdotool mousemove --window \"$id\" 10 10 && sleep 0.5";
  for (const std::string& name : keys) {
    script += " && xdotool keydown " + name + " && sleep 0.1 && xdotool keyup " + name + " && sleep 0.4";
  }
  return script;
}

// The window's close button, as a window manager reports it.
inline bool QVTest_closeWindow(const char* title) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  bool sent = false;
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, root, &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && !sent; ++i) {
      char* name = nullptr;
      if (!XFetchName(display, children[i], &name)) continue;
      if (std::strcmp(name, title) == 0) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = children[i];
        event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        sent = XSendEvent(display, children[i], False, NoEventMask, &event) != 0;
      }
      XFree(name);
    }
    XFree(children);
  }
  XCloseDisplay(display);
  return sent;
}

// A shell beside the screen under test running the script, then, when
// asked, a copy of this program that closes the window.
struct QVKeyDriver {
  pid_t pid = -1;

  QVKeyDriver(std::string script, bool thenClose) {
    if (thenClose) {
      std::array<char, 4096> self{};
      if (readlink("/proc/self/exe", self.data(), self.size() - 1) > 0) {
        script += std::string(" && sleep 0.3 && QV_TEST_CLOSE_WINDOW=1 '") + self.data() + "'";
      }
    }
    std::vector<std::string> args = {"sh", "-c", script};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&pid, "sh", nullptr, nullptr, argv.data(), environ) != 0) pid = -1;
  }
  ~QVKeyDriver() { finish(); }
  QVKeyDriver(const QVKeyDriver&) = delete;
  QVKeyDriver& operator=(const QVKeyDriver&) = delete;

  // The script's exit status once it is done.
  int finish() {
    if (pid <= 0) return -1;
    int status = -1;
    waitpid(pid, &status, 0);
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};
