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
#include "frontend/test_x11.h"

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
