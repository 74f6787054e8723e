// Test support for a program as a player meets it: the built program started
// as a child process in a private X server, in a fresh folder that is its
// home and current folder, its sound going to a file; real key events
// through xdotool, the window's pixels through ImageMagick's import, a
// close request through Xlib.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "files/test_temp_folder.h"
#include "frontend/test_allegro.h"
#include "frontend/test_x11.h"

extern char** environ;

inline constexpr const char* QV_TEST_WINDOW_TITLE = "QUARVEN";

// A screenshot: 8-bit red, green, blue per pixel.
struct QVTestImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;

  struct Pixel {
    int r, g, b;
    bool operator==(const Pixel&) const = default;
  };
  Pixel at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
  // How many pixels of the rectangle have the colour.
  int count(int left, int top, int right, int bottom, Pixel colour) const {
    int found = 0;
    for (int y = top; y <= bottom && y < height; ++y) {
      for (int x = left; x <= right && x < width; ++x) found += at(x, y) == colour;
    }
    return found;
  }
};

// Reads the binary PPM that `import` writes; an empty image when it cannot.
inline QVTestImage QVTestImage_readPpm(const std::string& path) {
  QVTestImage image;
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return image;
  int maxValue = 0;
  if (std::fscanf(file, "P6 %d %d %d", &image.width, &image.height, &maxValue) == 3 && maxValue == 255 &&
      std::fgetc(file) != EOF && image.width > 0 && image.height > 0) {
    image.rgb.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3);
    if (std::fread(image.rgb.data(), 1, image.rgb.size(), file) != image.rgb.size()) image = {};
  } else {
    image = {};
  }
  std::fclose(file);
  return image;
}

inline int QVTest_shell(const std::string& command) { return std::system(command.c_str()); }

inline void QVTest_sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// One run of the program, and what it leaves in its folder.
struct QVProgramRun {
  QVTestXvfb xvfb;      // DISPLAY from here on
  QVTestAlsaFile alsa;  // HOME and the sound file
  const QVTempFolder& folder = alsa.home;
  std::string program;
  // Where the program starts; the folder itself when empty.
  std::string workFolder;
  pid_t pid = -1;
  std::string window;
  // Full screen under Xvfb: the picture is centred on the root window,
  // beside a small stub window of the title; shots are cut from the root.
  std::string fullScreenCrop;
  int exitStatus = -1;

  explicit QVProgramRun(std::string programPath) : program(std::move(programPath)) {}
  ~QVProgramRun() { stop(); }
  QVProgramRun(const QVProgramRun&) = delete;
  QVProgramRun& operator=(const QVProgramRun&) = delete;

  std::string file(const std::string& name) const { return folder.file(name); }
  std::string read(const std::string& name) const { return QVTempFolder::read(file(name)); }
  std::string output() const { return read("stdout.txt"); }
  std::string errors() const { return read("stderr.txt"); }

  // Starts the program in the folder with the arguments; every message goes
  // to standard error, which is kept in stderr.txt (standard output in
  // stdout.txt). env adds or replaces variables ("NAME=value"), "-NAME"
  // removes one.
  bool start(const std::vector<std::string>& arguments = {}, const std::vector<std::string>& env = {}) {
    window.clear();
    exitStatus = -1;
    std::vector<std::string> args = {program};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<std::string> variables = {"QV_MESSAGES=stderr", keepModules()};
    variables.insert(variables.end(), env.begin(), env.end());
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) environment.emplace_back(*e);
    for (const std::string& v : variables) {
      const bool remove = v[0] == '-';
      const std::string name = remove ? v.substr(1) : v.substr(0, v.find('='));
      std::erase_if(environment, [&](const std::string& e) { return e.rfind(name + "=", 0) == 0; });
      if (!remove) environment.push_back(v);
    }
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    const std::string out = file("stdout.txt"), err = file("stderr.txt");
    pid = fork();
    if (pid == 0) {
      // A test that dies must not leave the program running.
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      const int in = open("/dev/null", O_RDONLY);
      const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
      if (in < 0 || o < 0 || e < 0 || chdir((workFolder.empty() ? folder.path : workFolder).c_str()) != 0) _exit(127);
      dup2(in, 0);
      dup2(o, 1);
      dup2(e, 2);
      execve(program.c_str(), argv.data(), envp.data());
      _exit(127);
    }
    return pid > 0;
  }

  // Under the sanitizers the library's modules stay loaded to the leak
  // report (keep_modules.cpp), which its runtime allows only when told.
  static std::string keepModules() {
#ifdef QV_KEEP_MODULES_PATH
    const char* asan = std::getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":verify_asan_link_order=0").c_str(), 1);
    return std::string("LD_PRELOAD=") + QV_KEEP_MODULES_PATH;
#else
    return "QV_MESSAGES=stderr";
#endif
  }

  // The exit status once the program has ended within the time, else -1
  // (and it is killed). A signal counts as 128 + its number.
  int waitForExit(int seconds) {
    if (pid <= 0) return exitStatus;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        stop();
        return -1;
      }
      QVTest_sleepMs(50);
    }
    pid = -1;
    exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return exitStatus;
  }

  void stop() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
  }

  // Waits for the window, then puts the pointer over it so that key events
  // reach it. False when none came in time.
  bool findWindow(int seconds = 20) {
    const std::string idFile = file("window-id.txt");
    for (int attempt = 0; attempt < 3 && window.empty(); ++attempt) {
      QVTest_shell("timeout " + std::to_string(seconds) + " xdotool search --sync --name '^" +
                   QV_TEST_WINDOW_TITLE + "$' 2>/dev/null | head -n 1 > '" + idFile + "'");
      std::string id = QVTempFolder::read(idFile);
      while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
      window = id;
    }
    if (window.empty()) return false;
    return QVTest_shell("timeout 5 xdotool mousemove --window " + window + " 10 10") == 0;
  }

  // One key as a player presses it: down, held, up, then a pause for the
  // program's menus, which look at held keys every few tens of
  // milliseconds.
  void press(const std::string& key, int holdMs = 80, int afterMs = 220) const {
    QVTest_shell("timeout 5 xdotool keydown " + key + "; sleep " + std::to_string(holdMs / 1000.0) +
                 "; timeout 5 xdotool keyup " + key);
    QVTest_sleepMs(afterMs);
  }
  // Lets a key held down go while a window of another client lies over the
  // pointer, as the library's box does when it has the keyboard: the
  // program never sees the key let go.
  bool releaseInBox(const std::string& key) const {
    QVTestStandInBox box;
    if (!box.ok() || QVTest_shell("timeout 5 xdotool keyup " + key) != 0) return false;
    QVTest_sleepMs(200);
    return true;
  }
  void pressAll(const std::vector<std::string>& keys) const {
    for (const std::string& key : keys) press(key);
  }

  QVTestImage screenshot() const {
    const std::string path = file("shot.ppm");
    std::filesystem::remove(path);
    const std::string source = fullScreenCrop.empty() ? window : "root -crop " + fullScreenCrop + " +repage";
    const std::string command = "timeout 5 import -window " + source + " -depth 8 ppm:'" + path + "' 2>/dev/null";
    if (window.empty() || QVTest_shell(command) != 0) return {};
    return QVTestImage_readPpm(path);
  }

  // Takes screenshots until one shows what the test waits for.
  bool waitForScreen(const std::function<bool(const QVTestImage&)>& shows, int seconds) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      const QVTestImage image = screenshot();
      if (image.width > 0 && shows(image)) return true;
      QVTest_sleepMs(150);
    }
    return false;
  }

  bool requestClose() const { return QVTestX11_closeWindow(QV_TEST_WINDOW_TITLE); }

  // The names in the folder that the program may have left half-written:
  // anything beside the files a test expects.
  std::vector<std::string> strayFiles(const std::vector<std::string>& expected) const {
    std::vector<std::string> stray;
    for (const std::string& name : folder.names()) {
      bool known = name == ".asoundrc" || name == "sound.raw" || name == "stdout.txt" || name == "stderr.txt" ||
                   name == "window-id.txt" || name == "shot.ppm";
      for (const std::string& e : expected) known = known || name == e;
      if (!known) stray.push_back(name);
    }
    return stray;
  }
};
