// Test support for the menus and screens: the library without a display
// and a memory bitmap as its screen, scripted keyboard and joysticks behind
// gameInput, and a recorder in place of the sound mixer.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/game.h"
#include "frontend/globals.h"
#include "frontend/media/skin.h"
#include "frontend/media/sound.h"
#include "runner/control.h"
#include "runner/input.h"
#include "runner/view.h"

struct QVPlayedSound {
  std::string name;
  int volume;
  bool operator==(const QVPlayedSound&) const = default;
};
inline void PrintTo(const QVPlayedSound& s, std::ostream* os) { *os << s.name << "@" << s.volume; }

// Every sound asked for while it lives.
struct QVSoundRecorder {
  std::vector<QVPlayedSound> played;
  QVSampleRoute previous{};

  QVSoundRecorder() {
    soundInstalled = 1;
    previous = QVSound_setSink(
        [](void* context, const char* name, int volume, int) {
          static_cast<QVSoundRecorder*>(context)->played.push_back({name, volume});
        },
        this);
  }
  ~QVSoundRecorder() {
    QVSound_setSink(previous.sink, previous.context);
    soundInstalled = 0;
  }
  QVSoundRecorder(const QVSoundRecorder&) = delete;
  QVSoundRecorder& operator=(const QVSoundRecorder&) = delete;

  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const QVPlayedSound& s : played) found.push_back(s.name);
    return found;
  }
};

// The keyboard and joysticks as a test scripts them. The menus poll held
// keys and ask for Enter first in every poll, so that question (with Enter
// bound to no game key) starts the next scripted poll; the key screen takes one typed key per pass, so its
// read of the keyboard buffer starts the next scripted pass.
struct QVScriptedDevices {
  std::set<int> held;
  std::deque<int> typed;
  QVJoysticks joysticks{};
  std::function<void()> onMenuPoll;
  std::function<void()> onPass;
  QVInputDevices devices{};

  QVScriptedDevices() {
    devices = {
        .context = this,
        .pollJoysticks = [](void* context, QVJoysticks* out) {
          *out = static_cast<QVScriptedDevices*>(context)->joysticks;
        },
        .isKeyDown = [](void* context, int scancode) {
          auto* self = static_cast<QVScriptedDevices*>(context);
          if (scancode == QV_SCANCODE_ENTER && self->onMenuPoll) self->onMenuPoll();
          return static_cast<int>(self->held.count(scancode));
        },
        .keyName = [](void*, int scancode) -> const char* { return scancode == 26 ? "Z" : "KEY"; },
        .readKey = [](void* context) {
          auto* self = static_cast<QVScriptedDevices*>(context);
          if (self->onPass) self->onPass();
          if (self->typed.empty()) return -1;
          const int scancode = self->typed.front();
          self->typed.pop_front();
          return scancode;
        },
        .clearKeys = [](void* context) { static_cast<QVScriptedDevices*>(context)->typed.clear(); },
    };
  }
  QVScriptedDevices(const QVScriptedDevices&) = delete;
  QVScriptedDevices& operator=(const QVScriptedDevices&) = delete;

  // A key press as the library reports it: into the buffer and through
  // the keyboard callback.
  void type(int scancode) {
    typed.push_back(scancode);
    QVInput_onKeyboardEvent(&gameInput, scancode);
  }
};

// One player's records wired together as main wires them, for the sound
// calls of the menus.
struct QVTestPlayer {
  QVGame game{};
  QVControlState control{};
  QVSkin skin{};
  QVDisplay display{};
  QVPlayerView view{};

  QVTestPlayer() {
    view.game = &game;
    view.control = &control;
    view.display = &display;
    display.skin = &skin;
    control.countdown = QV_SOUND_MENU_COUNTDOWN;
  }
  QVTestPlayer(const QVTestPlayer&) = delete;
  QVTestPlayer& operator=(const QVTestPlayer&) = delete;
};

// The built-in font for both fonts, and colours that tell apart; after the
// colour depth is set.
inline void QVTest_useScreenLook() {
  smallFont = font;
  bigFont = font;
  bgColor = makecol(0, 0, 96);
  textColor = makecol(255, 255, 255);
  hiliteColor = makecol(0, 160, 0);
}

// The library's system driver with its timer and keyboard and a window of
// the size at 32 bits, titled: true when all of it is there. Under a
// private X server (frontend/test_allegro.h).
inline bool QVTest_openWindow(const char* title, int width, int height) {
  if (allegro_init() != 0) return false;
  install_timer();
  if (install_keyboard() != 0) return false;
  set_color_depth(32);
  if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, width, height, 0, 0) != 0) return false;
  set_window_title(title);
  return true;
}

// The bindings a key file holds; a file of another size fails the test.
inline QVBindings QVTest_readKeyFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes.size(), QV_KEY_FILE_SIZE) << path;
  QVBindings bindings{};
  QVKeyFile_decode(&bindings, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  return bindings;
}

// The library without a display and a memory bitmap of 800 x 600 as its
// screen.
struct QVScreenTest : testing::Test {
  static void SetUpTestSuite() {
    install_allegro(SYSTEM_NONE, &errno, atexit);
    set_color_depth(32);
  }
  static void TearDownTestSuite() { allegro_exit(); }

  QVScriptedDevices fake;
  QVSoundRecorder sounds;
  QVTestPlayer player;
  QVPlayerView& view = player.view;

  void SetUp() override {
    screen = create_bitmap(800, 600);
    ASSERT_NE(screen, nullptr);
    QVTest_useScreenLook();
    clear_to_color(screen, makecol(255, 0, 255));
    QVInput_setup(&gameInput, &fake.devices);
    redrawAll.store(0);
  }
  void TearDown() override {
    QVInput_setup(&gameInput, nullptr);
    destroy_bitmap(screen);
    screen = nullptr;
  }

  static int pixel(int x, int y) { return getpixel(screen, x, y); }

  // Whether the text shows at (x, y) in the colour on the background, as
  // the library draws it with the built-in font.
  static bool showsText(const char* text, int x, int y, int color, int background) {
    const int w = text_length(font, text);
    const int h = text_height(font);
    BITMAP* expected = create_bitmap(w, h);
    textout_ex(expected, font, text, 0, 0, color, background);
    bool same = true;
    for (int j = 0; j < h && same; ++j) {
      for (int i = 0; i < w && same; ++i) same = getpixel(expected, i, j) == getpixel(screen, x + i, y + j);
    }
    destroy_bitmap(expected);
    return same;
  }
  // Whether a rectangle holds one colour only.
  static bool filled(int left, int top, int right, int bottom, int color) {
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        if (getpixel(screen, x, y) != color) return false;
      }
    }
    return true;
  }
};
