// The options menu and the key screen in a window of a private X server,
// driven by real key events (xdotool) and a real close request.
#include <allegro.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/test_hostile_files.h"
#include "files/test_temp_folder.h"
#include "frontend/globals.h"
#include "frontend/screens/keys_screen.h"
#include "frontend/screens/options_menu.h"
#include "frontend/screens/test_screens.h"
#include "frontend/test_allegro.h"
#include "options/apply.h"
#include "runner/input_allegro.h"

// Last: it brings in Xlib, whose macros would clash with the headers above.
#include "frontend/test_xdotool.h"

namespace {

constexpr const char* TITLE = "qv menus test";

// Run as a copy of this program with QV_TEST_CLOSE_WINDOW set, it only
// sends the close request, before any test starts.
const bool closerRun = [] {
  if (std::getenv("QV_TEST_CLOSE_WINDOW")) _exit(QVTestX11_closeWindow(TITLE) ? 0 : 1);
  return false;
}();

struct MenusOnScreen : testing::Test {
  static inline QVTestXvfb* xvfb = nullptr;
  static inline bool ready = false;

  static void SetUpTestSuite() {
    xvfb = new QVTestXvfb;
    ready = xvfb->ok() && QVTest_openWindow(TITLE, 800, 600);
    if (!ready) return;
    QVInput_init(&gameInput);
  }
  static void TearDownTestSuite() {
    allegro_exit();
    delete xvfb;
  }

  QVFolderSandbox folders;
  QVTestPlayer player;

  void SetUp() override {
    ASSERT_TRUE(ready) << "no window: " << allegro_error;
    QVTest_useScreenLook();
    gameInput.bindings = {QV_DEFAULT_BINDINGS, QV_DEFAULT_BINDINGS};
    gameInput.quitRequest.store(0);
  }

  QVBindings savedBindings() const { return QVTest_readKeyFile(folders.user.file(QV_KEY_FILE)); }
};

TEST_F(MenusOnScreen, OptionsMenuChangesAValueAndLeavesOnEnter) {
  QVOptions options = QV_DEFAULT_OPTIONS;
  QVOptions_setDefaults(&options);
  QVWatchdog watchdog(60);
  QVKeyDriver driver(QVTest_pressKeys(TITLE, {"Down", "Right", "Return"}), false);
  QVOptions_runMenu(&player.view, &options);
  EXPECT_EQ(driver.finish(), 0);
  EXPECT_EQ(options[QV_OPT_PFW], 11);
  // "Well width" still shows selected: framed on the highlight colour.
  EXPECT_EQ(getpixel(screen, 80, 100), textColor);
  EXPECT_EQ(getpixel(screen, 755, 120), hiliteColor);
  EXPECT_EQ(getpixel(screen, 755, 160), bgColor);
}

TEST_F(MenusOnScreen, KeyScreenBindsATypedKeyAndSavesOnEsc) {
  QVWatchdog watchdog(60);
  QVKeyDriver driver(QVTest_pressKeys(TITLE, {"Return", "w", "Escape", "Down", "Escape"}), false);
  QVInput_runGameKeysScreen();
  EXPECT_EQ(driver.finish(), 0);
  QVBindings expected = {QV_DEFAULT_BINDINGS, QV_DEFAULT_BINDINGS};
  expected[0][0] = {-1, -1, KEY_W};
  EXPECT_EQ(gameInput.bindings, expected);
  EXPECT_EQ(savedBindings(), expected);
  // The cursor went on from row 1 to row 2 after the cancel.
  EXPECT_EQ(getpixel(screen, 700, 120 + 2 * 24 + 12), hiliteColor);
  EXPECT_EQ(getpixel(screen, 700, 120 + 1 * 24 + 12), bgColor);
}

TEST_F(MenusOnScreen, KeyScreenSavesOnAWindowClose) {
  QVWatchdog watchdog(60);
  QVKeyDriver driver(QVTest_pressKeys(TITLE, {"Return", "q", "e"}), true);
  QVInput_runGameKeysScreen();
  EXPECT_EQ(driver.finish(), 0);
  EXPECT_EQ(gameInput.quitRequest.load(), 1);
  const QVBindings saved = savedBindings();
  EXPECT_EQ(saved[0][0], (QVKeyBinding{-1, -1, KEY_Q}));
  EXPECT_EQ(saved[0][1], (QVKeyBinding{-1, -1, KEY_E}));
  EXPECT_EQ(saved[0][2], QV_DEFAULT_BINDINGS[2]);
}

}  // namespace
