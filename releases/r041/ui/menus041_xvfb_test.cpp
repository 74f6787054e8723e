// Release 0.41's options menu and key screen in a window of a private X
// server, driven by real key events (xdotool).
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "files/test_hostile_files.h"
#include "files/test_temp_folder.h"
#include "frontend/globals.h"
#include "frontend/screens/test_screens.h"
#include "frontend/test_allegro.h"
#include "releases/r041/ui/keys_screen041.h"
#include "releases/r041/ui/options/input041.h"
#include "releases/r041/ui/options/settings041.h"
#include "releases/r041/ui/options_menu041.h"

// Last: it brings in Xlib, whose macros would clash with the headers above.
#include "frontend/test_xdotool.h"

namespace {

constexpr const char* TITLE = "qv 0.41 menus test";

// Ticks for the options menu, which waits for each one.
void QVTest_tick() { tickCount += 1; }
END_OF_FUNCTION(QVTest_tick)

struct Menus041OnScreen : testing::Test {
  static inline QVTestXvfb* xvfb = nullptr;
  static inline bool ready = false;
  // Release 0.41 keeps its files in the current folder: this one, for the
  // whole program, since the input is set up once.
  static inline QVTempFolder* folder = nullptr;
  static inline std::filesystem::path before;

  static void SetUpTestSuite() {
    folder = new QVTempFolder;
    before = std::filesystem::current_path();
    std::filesystem::current_path(folder->path);
    // A key file that binds player 1's Rotate Right to V and ends there.
    std::string keys;
    for (int key = 0; key <= 5; ++key) {
      keys += {'\xff', '\xff', static_cast<char>(key == 5 ? int{KEY_V} : QV_DEFAULT_BINDINGS[key].code)};
    }
    folder->write(QV_KEY_FILE_041, keys);
    xvfb = new QVTestXvfb;
    ready = xvfb->ok() && QVTest_openWindow(TITLE, 800, 600);
    if (!ready) return;
    install_int_ex(QVTest_tick, BPS_TO_TIMER(60));
    QVInput041_init(&gameInput);
  }
  static void TearDownTestSuite() {
    allegro_exit();
    delete xvfb;
    std::filesystem::current_path(before);
    delete folder;
  }

  void SetUp() override {
    ASSERT_TRUE(ready) << "no window: " << allegro_error;
    QVTest_useScreenLook();
    gameInput.quitRequest.store(0);
  }
};

TEST_F(Menus041OnScreen, TheKeyFileIsReadAtStartAndRotateRightLeavesTheMenu) {
  // Rotate Right is bound to V by the key file.
  EXPECT_EQ(gameInput.bindings[0][5], (QVKeyBinding{-1, -1, KEY_V}));
  QVOptions041 options = QV_DEFAULT_OPTIONS_041;
  QVWatchdog watchdog(60);
  QVKeyDriver driver(QVTest_pressKeys(TITLE, {"Tab", "Right", "Down", "Left", "v"}), false);
  QVOptions041_runMenu(&options, QV_INI_NAME_041);
  EXPECT_EQ(driver.finish(), 0);
  EXPECT_EQ(options[QV_OPT041_HEIGHT], 8) << "Right wraps 20 round to 8";
  EXPECT_EQ(options[QV_OPT041_ENTER_ABOVE], 0);
  EXPECT_EQ(QVTempFolder::read(folder->file("qv.ini")).substr(0, 27), "Width=10\nHeight=8\nEnterAbov");
  // "Enter above ceiling" still shows selected in the third slot.
  EXPECT_EQ(getpixel(screen, 80, 148), textColor);
  EXPECT_EQ(getpixel(screen, 470, 150), hiliteColor);
}

TEST_F(Menus041OnScreen, TheKeyScreenBindsATypedKeyAndSavesItsFile) {
  QVWatchdog watchdog(60);
  QVKeyDriver driver(QVTest_pressKeys(TITLE, {"Right", "Return", "w", "Escape", "Escape"}), false);
  QVInput041_runGameKeysScreen();
  EXPECT_EQ(driver.finish(), 0);
  EXPECT_EQ(gameInput.bindings[1][0], (QVKeyBinding{-1, -1, KEY_W}));
  const std::string file = QVTempFolder::read(folder->file(QV_KEY_FILE_041));
  QVBindings saved{};
  QVKeyFile041_decode(&saved, std::span(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
  EXPECT_EQ(file.size(), QV_KEY_FILE_SIZE);
  EXPECT_EQ(saved, gameInput.bindings);
}

}  // namespace
