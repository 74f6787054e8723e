// Test support for the menu screens: a real 800x600 window in a private X
// server, devices whose held keys follow a script (one entry per menu
// read), and a recorder of the sounds asked for.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "files/message.h"
#include "frontend/globals.h"
#include "frontend/media/skin.h"
#include "frontend/media/sound.h"
#include "frontend/screens/test_menu_keys.h"
#include "frontend/test_allegro.h"

// The keys held during each menu read. A menu read starts by asking for
// Enter, so that query moves the script on (the fixture binds no game key
// to Enter, so nothing else asks for it). Past its end nothing is held
// and the window's close button is pressed, so a screen that watches it
// ends.
struct QVMenuScript {
  std::vector<std::set<int>> reads;
  size_t next = 0;                              // reads begun
  std::set<int> held;                           // during the read in progress
  std::function<void(size_t read)> beforeRead;  // called as read `read` begins

  static int isKeyDown(void* context, int scancode) {
    auto* script = static_cast<QVMenuScript*>(context);
    if (scancode == QV_SCANCODE_ENTER) script->advance();
    return script->held.count(scancode) != 0;
  }
  void advance() {
    if (beforeRead) beforeRead(next);
    if (next < reads.size()) {
      held = reads[next];
    } else {
      held.clear();
      gameInput.quitRequest.store(1);
    }
    ++next;
  }
};

// Whether any pixel of the screen's rectangle has the colour.
inline bool QVTest_screenHas(int x1, int y1, int x2, int y2, int color) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (getpixel(screen, x, y) == color) return true;
    }
  }
  return false;
}

struct QVSoundRecord {
  std::vector<std::string> names;
  std::vector<int> volumes;

  static void record(void* context, const char* name, int volume, int) {
    auto* sounds = static_cast<QVSoundRecord*>(context);
    sounds->names.emplace_back(name);
    sounds->volumes.push_back(volume);
  }
};

// While it lives, a test that takes longer than `seconds` ends the test
// program, stopping the private X server first: it would outlive the
// program and keep its output open.
struct QVScreenWatchdog {
  static inline pid_t server = -1;
  struct sigaction previous {};

  explicit QVScreenWatchdog(unsigned seconds) {
    struct sigaction bark {};
    bark.sa_handler = QVScreenWatchdog_bark;
    sigemptyset(&bark.sa_mask);
    ::sigaction(SIGALRM, &bark, &previous);
    ::alarm(seconds);
  }
  ~QVScreenWatchdog() {
    ::alarm(0);
    ::sigaction(SIGALRM, &previous, nullptr);
  }
  QVScreenWatchdog(const QVScreenWatchdog&) = delete;
  QVScreenWatchdog& operator=(const QVScreenWatchdog&) = delete;

  static void QVScreenWatchdog_bark(int) {
    if (server > 0) ::kill(server, SIGKILL);
    constexpr char text[] = "watchdog: a screen did not end\n";
    [[maybe_unused]] ssize_t ignored = ::write(STDERR_FILENO, text, sizeof text - 1);
    ::_exit(1);
  }
};

// One window for the whole test program; each test gets fresh devices,
// sounds and messages, and a watchdog so a screen that never ends fails.
struct QVMenuScreenTest : testing::Test {
  static inline QVTestXvfb* xvfb = nullptr;
  static inline bool ready = false;

  static void SetUpTestSuite() {
    xvfb = new QVTestXvfb;
    QVScreenWatchdog::server = xvfb->pid;
    if (!xvfb->ok() || allegro_init() != 0) return;
    install_keyboard();
    install_timer();
    set_color_depth(32);
    ready = set_gfx_mode(GFX_AUTODETECT_WINDOWED, 800, 600, 0, 0) == 0;
  }
  static void TearDownTestSuite() {
    allegro_exit();
    delete xvfb;
    QVScreenWatchdog::server = -1;
  }

  QVMenuScript script;
  QVInputDevices devices{
      .context = &script,
      .pollJoysticks = nullptr,
      .isKeyDown = QVMenuScript::isKeyDown,
      .keyName = nullptr,
      .readKey = nullptr,
      .clearKeys = nullptr,
  };
  QVSoundRecord sounds;
  QVSampleRoute previousSound{};
  QVMessageCapture messages;
  QVScreenWatchdog watchdog{30};

  void SetUp() override {
    ASSERT_TRUE(ready) << "no window: " << allegro_error;
    useScript();
    smallFont = font;
    bigFont = font;
    mainData = nullptr;
    bgColor = makecol(255, 255, 255);
    textColor = makecol(0, 0, 0);
    hiliteColor = makecol(255, 255, 204);
    soundInstalled = 1;
    previousSound = QVSound_setSink(QVSoundRecord::record, &sounds);
    clear_keybuf();
  }
  void TearDown() override {
    QVSound_setSink(previousSound.sink, previousSound.context);
    soundInstalled = 0;
    QVInput_setup(&gameInput, nullptr);
  }

  // gameInput reads the script, with the default bindings but Enter's.
  void useScript() {
    QVInput_setup(&gameInput, &devices);
    for (QVPlayerBindings& keys : gameInput.bindings) {
      for (QVKeyBinding& binding : keys) {
        if (binding == QVKeyBinding{QV_BINDING_KEYBOARD, -1, QV_SCANCODE_ENTER}) binding.code = 0;
      }
    }
  }
  // Each read holds the keys of one entry; {} holds nothing.
  void play(std::vector<std::set<int>> reads) { script.reads = std::move(reads); }
  static int rgb(int r, int g, int b) { return makecol(r, g, b); }
};

// One run of a menu from a start item through scripted reads: the result it
// returns, and the sounds it asks for on the way.
struct QVMenuCase {
  const char* name;
  int start;
  std::vector<std::set<int>> reads;
  int result;
  std::vector<std::string> sounds;
};

inline void QVMenuCase_expect(QVMenuScreenTest* test, const QVMenuCase& c, int (*runMenu)(int start)) {
  test->script = {};
  test->sounds = {};
  gameInput.quitRequest.store(0);
  test->play(c.reads);
  EXPECT_EQ(runMenu(c.start), c.result) << c.name;
  EXPECT_EQ(test->script.next, c.reads.size()) << c.name << ": ends on the read that chooses";
  EXPECT_EQ(test->sounds.names, c.sounds) << c.name;
}
