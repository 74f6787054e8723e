// Test support for the front end: a private X server for tests that need
// the library's real system driver (timer, sound, a window), and an ALSA
// set-up whose default device writes the mixed sound into a file, so a
// test can check what was played without a sound card.
#pragma once

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/test_temp_folder.h"

extern char** environ;

// Starts Xvfb on a display it picks itself and points DISPLAY at it; stops
// it when it goes. The server never resets: by default it resets whenever
// its last client leaves and drops a connection that comes meanwhile, so a
// program started as a key tool or the program before it leaves would,
// now and then on a loaded machine, find no display.
struct QVTestXvfb {
  pid_t pid = -1;
  std::string display;

  QVTestXvfb() {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", "1024x768x24",
                                     "-nolisten", "tcp", "-noreset"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // Nothing of the test's output is left open in the server: a test that
    // ends abruptly (the watchdog) would otherwise leave the test runner
    // waiting on the server's copy of it.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
      pid = -1;
      close(fds[0]);
      return;
    }
    // Xvfb writes the display number once it accepts connections.
    char buffer[16] = {};
    ssize_t got = 0;
    while (got < static_cast<ssize_t>(sizeof buffer) - 1) {
      const ssize_t n = read(fds[0], buffer + got, 1);
      if (n <= 0 || buffer[got] == '\n') break;
      got += n;
    }
    close(fds[0]);
    buffer[got] = '\0';
    if (got == 0) return;
    display = std::string(":") + buffer;
    setenv("DISPLAY", display.c_str(), 1);
  }
  ~QVTestXvfb() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
  QVTestXvfb(const QVTestXvfb&) = delete;
  QVTestXvfb& operator=(const QVTestXvfb&) = delete;

  bool ok() const { return !display.empty(); }
};

// A home folder whose ALSA default device is a file of raw samples; HOME
// points at it from here on, so the library's ALSA driver finds it.
struct QVTestAlsaFile {
  QVTempFolder home;
  std::string output;

  QVTestAlsaFile() {
    output = home.file("sound.raw");
    home.write(".asoundrc", "pcm.!default {\n  type file\n  slave.pcm \"null\"\n  file \"" + output +
                                "\"\n  format \"raw\"\n}\n");
    setenv("HOME", home.path.c_str(), 1);
  }

  std::string read() const {
    std::ifstream in(output, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// Keeps the library's driver modules loaded until the process ends, so
// that the leak report at exit can name the module that a leak comes from
// (the library unloads them in its exit, before the report). Call after
// the library's init.
inline void QVTest_pinLibraryModules() {
  std::error_code ignored;
  for (const char* folder : {"/usr/lib/x86_64-linux-gnu/allegro", "/usr/lib/allegro", "/usr/local/lib/allegro"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored)) {
      if (entry.path().extension() != ".so") continue;
      dlopen(entry.path().c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
  }
}
