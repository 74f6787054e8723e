// Test support for the screens that run in a game: a real window of a
// private X server with the library's keyboard and the 60 Hz tick, keys
// pressed by xdotool as a player would, the window's close button, and a
// recorder of the sounds asked for. Include it after every other header:
// it brings in Xlib, whose macros clash with other headers.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "files/message.h"
#include "files/test_hostile_files.h"
#include "files/test_temp_folder.h"
#include "frontend/globals.h"
#include "frontend/media/music.h"
#include "frontend/media/skin.h"
#include "frontend/media/sound.h"
#include "frontend/screens/hotkeys.h"
#include "frontend/test_allegro.h"
#include "frontend/timer.h"
#include "runner/control.h"
#include "runner/input_allegro.h"
#include "runner/view.h"

#include "frontend/test_x11.h"

// The first line a shell command prints.
inline std::string QVTest_firstLine(const std::string& command) {
  std::string line;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[128];
    if (fgets(buffer, sizeof buffer, pipe)) line = buffer;
    pclose(pipe);
  }
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

// What the window's close button sends: a WM_DELETE_WINDOW request.
inline void QVTest_pressCloseButton(unsigned long window) { QVTestX11_closeWindowId(window); }

// The game's window: 800 x 600 at depth 32 in its own X server, keyboard,
// timer and tick installed, input hooked as the program does, the pointer
// over it so that its keys arrive.
struct QVTestScreen {
  QVTestXvfb xvfb;
  unsigned long window = 0;
  bool ready = false;

  QVTestScreen() {
    if (!xvfb.ok() || allegro_init() != 0 || install_timer() != 0) return;
    set_color_depth(32);
    if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, 800, 600, 0, 0) != 0) return;
    set_window_title("QUARVEN");
    if (install_keyboard() != 0 || !QVTimer_install()) return;
    QVInput_init(&gameInput);
    QVTest_pinLibraryModules();
    window = std::stoul("0" + QVTest_firstLine("xdotool search --sync --name '^QUARVEN$' 2>/dev/null"));
    if (window == 0) return;
    std::system(("xdotool mousemove --window " + std::to_string(window) + " 10 10").c_str());
    ready = true;
  }
  ~QVTestScreen() { allegro_exit(); }
  QVTestScreen(const QVTestScreen&) = delete;
  QVTestScreen& operator=(const QVTestScreen&) = delete;
};

// One step of a player's script: a key pressed, released or tapped (xdotool
// key names; for a tap, names separated by spaces), a pause, the close
// button, or something the test does at that moment.
struct QVTestStep {
  enum Kind { DOWN, UP, TAP, WAIT_MS, CLOSE, CALL };
  Kind kind;
  std::string keys;
  int ms;
  std::function<void()> action;

  static QVTestStep down(const std::string& name) { return {DOWN, name, 0, {}}; }
  static QVTestStep up(const std::string& name) { return {UP, name, 0, {}}; }
  static QVTestStep tap(const std::string& names, int delayMs = 60) { return {TAP, names, delayMs, {}}; }
  static QVTestStep wait(int ms) { return {WAIT_MS, "", ms, {}}; }
  static QVTestStep close() { return {CLOSE, "", 0, {}}; }
  static QVTestStep call(std::function<void()> f) { return {CALL, "", 0, std::move(f)}; }
};

// A player at the keyboard: a script run on a thread of its own while the
// screen under test runs on the main thread.
struct QVTestPlayer {
  unsigned long window;
  std::thread thread;

  QVTestPlayer(unsigned long windowId, std::vector<QVTestStep> steps) : window(windowId) {
    thread = std::thread([this, steps = std::move(steps)] {
      for (const QVTestStep& step : steps) run(step);
    });
  }
  ~QVTestPlayer() { finish(); }
  QVTestPlayer(const QVTestPlayer&) = delete;
  QVTestPlayer& operator=(const QVTestPlayer&) = delete;

  void finish() {
    if (thread.joinable()) thread.join();
  }

  void run(const QVTestStep& step) const {
    const std::string xdotool = "xdotool ";
    switch (step.kind) {
      case QVTestStep::DOWN: std::system((xdotool + "keydown " + step.keys).c_str()); break;
      case QVTestStep::UP: std::system((xdotool + "keyup " + step.keys).c_str()); break;
      case QVTestStep::TAP:
        std::system((xdotool + "key --delay " + std::to_string(step.ms) + " " + step.keys).c_str());
        break;
      case QVTestStep::WAIT_MS: std::this_thread::sleep_for(std::chrono::milliseconds(step.ms)); break;
      case QVTestStep::CLOSE: QVTest_pressCloseButton(window); break;
      case QVTestStep::CALL: step.action(); break;
    }
  }
};

// Waits until the keyboard buffer has had time to take every key a
// finished script sent.
inline void QVTest_settleKeys(QVTestPlayer& player) {
  player.finish();
  rest(150);
}

// Every sound asked for, with the tick and the game's step it came at.
struct QVTestSound {
  std::string name;
  int volume;
  int frequency;
  uint32_t tick;
  uint32_t frames;
  uint8_t lockCount;
};

struct QVTestSounds {
  std::vector<QVTestSound> played;
  const QVPlayerView* view = nullptr;  // whose game and lock history to note
  QVSampleRoute previous;
  uint8_t previousInstalled;

  QVTestSounds() : previous(QVSound_setSink(record, this)), previousInstalled(soundInstalled) { soundInstalled = 1; }
  ~QVTestSounds() {
    QVSound_setSink(previous.sink, previous.context);
    soundInstalled = previousInstalled;
  }
  QVTestSounds(const QVTestSounds&) = delete;
  QVTestSounds& operator=(const QVTestSounds&) = delete;

  static void record(void* context, const char* name, int volume, int frequency) {
    auto* self = static_cast<QVTestSounds*>(context);
    QVTestSound sound{name, volume, frequency, tickCount.load(), 0, 0};
    if (self->view) {
      sound.frames = self->view->game->frames;
      sound.lockCount = self->view->lockCount;
    }
    self->played.push_back(sound);
  }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const QVTestSound& sound : played) out.push_back(sound.name);
    return out;
  }
  const QVTestSound* find(const std::string& name) const {
    for (const QVTestSound& sound : played) {
      if (sound.name == name) return &sound;
    }
    return nullptr;
  }
};

// The first player's records as main links them, with a skin of 24-pixel
// cells whose well box starts at x 256.
struct QVTestRecords {
  static constexpr int WELL_X = 256;
  static constexpr int CELL = 24;
  static constexpr int WELL_BOTTOM = 552;

  QVGame game{};
  QVControlState control{};
  QVSkin skin{};
  QVDisplay display{};
  QVPlayerView view{};

  QVTestRecords() {
    skin.blkW = CELL;
    skin.blkH = CELL;
    skin.wellBottom = WELL_BOTTOM;
    skin.music = QVMusic_create();
    display.skin = &skin;
    display.wellX = WELL_X;
    view.game = &game;
    view.control = &control;
    view.display = &display;
  }
  ~QVTestRecords() {
    QVPlay_closeReplay(&control.playback);
    QVPlay_closeReplay(&control.recording);
    QVMusic_destroy(skin.music);
  }
  QVTestRecords(const QVTestRecords&) = delete;
  QVTestRecords& operator=(const QVTestRecords&) = delete;
};

// The program's globals as a game finds them: fonts and colours set, no
// request pending, nothing in the keyboard buffer.
inline void QVTest_resetScreenGlobals() {
  bigFont = font;
  pfBgColor = makecol(0, 0, 0);
  pfColor = makecol(255, 255, 255);
  gameInput.quitRequest = 0;
  pauseRequest = 0;
  redrawAll = 0;
  clear_keybuf();
}

// A test on the game's window: one window for the test program, the
// first player's records, the sounds asked for, a temporary folder as the
// current (and so the user) folder, and a watchdog against hangs. A
// fixture whose tests take far less may name a shorter watchdog, still
// several times what a test takes on a loaded machine.
struct QVScreenTest : testing::Test, QVTestRecords {
  static constexpr unsigned QV_SCREEN_TEST_SECONDS = 30;  // the longest test takes about 7 s
  static inline QVTestScreen* host = nullptr;
  static void SetUpTestSuite() { host = new QVTestScreen; }
  static void TearDownTestSuite() {
    delete host;
    host = nullptr;
  }

  explicit QVScreenTest(unsigned watchdogSeconds = QV_SCREEN_TEST_SECONDS) : watchdog(watchdogSeconds) {}

  QVWatchdog watchdog;
  QVTempFolder folder;
  std::filesystem::path oldFolder = std::filesystem::current_path();
  QVMessageCapture messages;
  QVTestSounds sounds;

  void SetUp() override {
    ASSERT_TRUE(host->ready) << "no window: " << allegro_error;
    std::filesystem::current_path(folder.path);
    sounds.view = &view;
    QVTest_resetScreenGlobals();
  }
  void TearDown() override { std::filesystem::current_path(oldFolder); }
};
