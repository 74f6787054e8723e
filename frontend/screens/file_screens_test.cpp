// The file choosers, the pointer drop and the replay-mismatch screen in a
// real window, driven by real key events from xdotool.
#include "frontend/screens/file_screens.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "files/files.h"
#include "files/test_temp_folder.h"
#include "frontend/screens/test_menu_script.h"
#include "runner/input_allegro.h"

void QVRender_saveScreenshot() {}

namespace {

constexpr const char* WINDOW_TITLE = "qv file screens test";

// Sends key events to the window from a thread of its own while the
// screen under test runs on this one. The script is shell text run after
// the pointer is moved over the window (the server gives the keyboard to
// the window under it); $W names the window.
struct QVKeySender {
  std::atomic<int> status{-1};
  std::thread thread;

  explicit QVKeySender(const std::string& keys) {
    const std::string command = std::string("W=$(xdotool search --sync --name '") + WINDOW_TITLE +
                                "' | head -n 1) && xdotool mousemove --window $W 10 10 && sleep 0.3 && " + keys;
    thread = std::thread([this, command] { status = std::system(command.c_str()); });
  }
  ~QVKeySender() { join(); }
  int join() {
    if (thread.joinable()) thread.join();
    return status;
  }
};

// One key pressed and released, held long enough for a screen that looks
// at held keys every few tens of milliseconds.
std::string QVKeys_tap(const char* key) {
  return std::string("xdotool keydown ") + key + " && sleep 0.15 && xdotool keyup " + key + " && sleep 0.1";
}

struct FileScreens : QVMenuScreenTest {
  QVTempFolder folder;
  QVFolderSandbox folders;  // puts the skin path back

  static void SetUpTestSuite() {
    QVMenuScreenTest::SetUpTestSuite();
    if (ready) set_window_title(WINDOW_TITLE);
  }
  void SetUp() override {
    QVMenuScreenTest::SetUp();
    QVInput_setup(&gameInput, &QV_ALLEGRO_DEVICES);
  }
};

TEST_F(FileScreens, TheDemoChooserTakesATypedName) {
  folder.write("game.qvm", "not looked at");
  std::snprintf(demoPath.data(), demoPath.size(), "%s/", folder.path.c_str());
  QVKeySender keys("xdotool type --delay 80 game.qvm && sleep 0.2 && " + QVKeys_tap("Return"));
  EXPECT_EQ(QVScreen_chooseDemo(), 0);
  EXPECT_EQ(keys.join(), 0);
  EXPECT_EQ(std::string(demoPath.data()), folder.path + "/game.qvm");
}

TEST_F(FileScreens, EscCancelsEitherChooser) {
  std::snprintf(demoPath.data(), demoPath.size(), "%s/", folder.path.c_str());
  {
    QVKeySender keys(QVKeys_tap("Escape"));
    EXPECT_EQ(QVScreen_chooseDemo(), -1);
    EXPECT_EQ(keys.join(), 0);
  }
  ASSERT_EQ(QVPath_setSkinPath("kept.skin"), 1);
  QVKeySender keys(QVKeys_tap("Escape"));
  EXPECT_EQ(QVScreen_chooseSkin(), -1);
  EXPECT_EQ(keys.join(), 0);
  EXPECT_STREQ(skinPath.data(), "kept.skin");
}

TEST_F(FileScreens, TheSkinChooserSetsTheSkinPath) {
  folder.write("blue.skin", "bgcolor=#0000ff\n");
  ASSERT_EQ(QVPath_setSkinPath((folder.path + "/").c_str()), 1);
  QVKeySender keys("xdotool type --delay 80 blue.skin && sleep 0.2 && " + QVKeys_tap("Return"));
  EXPECT_EQ(QVScreen_chooseSkin(), 0);
  EXPECT_EQ(keys.join(), 0);
  EXPECT_EQ(std::string(skinPath.data()), folder.path + "/blue.skin");
  EXPECT_TRUE(messages.messages.empty());
  // The pointer fell to the bottom as the chooser closed.
  EXPECT_EQ(sounds.names, (std::vector<std::string>{"land_wav", "lock_wav"}));
  EXPECT_EQ(sounds.volumes, (std::vector<int>{192, 192}));
}

TEST_F(FileScreens, ASkinPathTheSettingsCannotKeepIsRefused) {
  // The settings file keeps the skin path on a line of its own: a file
  // whose name holds a line break, picked from the list, is refused and
  // the old path stays.
  folder.write("two\nlines.skin", "");
  ASSERT_EQ(QVPath_setSkinPath((folder.path + "/").c_str()), 1);
  // Tab takes the keyboard to the list, Down picks the file.
  QVKeySender keys(QVKeys_tap("Tab") + " && " + QVKeys_tap("Down") + " && " + QVKeys_tap("Return"));
  EXPECT_EQ(QVScreen_chooseSkin(), -1);
  EXPECT_EQ(keys.join(), 0);
  EXPECT_EQ(std::string(skinPath.data()), folder.path + "/");
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_NE(messages.messages[0].find(folder.path + "/two\nlines.skin"), std::string::npos) << messages.messages[0];
}

TEST_F(FileScreens, ThePointerFallsToTheBottom) {
  ASSERT_GE(install_mouse(), 0);
  position_mouse(100, 40);
  QVScreen_dropMouse();
  EXPECT_EQ(mouse_y, SCREEN_H - 5);
  EXPECT_EQ(mouse_x, 100);
  remove_mouse();
  EXPECT_EQ(sounds.names, (std::vector<std::string>{"land_wav", "lock_wav"}));
}

TEST_F(FileScreens, WithoutAMouseTheDropStillEnds) {
  // No mouse: the pointer never moves, and the fall gives up after the
  // steps that would reach the bottom from the top.
  remove_mouse();
  QVScreen_dropMouse();
  EXPECT_EQ(sounds.names, (std::vector<std::string>{"land_wav", "lock_wav"}));
}

void QVMismatch_expectText() {
  const int ink = textColor;
  // Five lines at x = 100: y 100, the path at 130, then 150, 180, 210.
  for (int y : {100, 130, 150, 180, 210}) EXPECT_TRUE(QVTest_screenHas(100, y, 300, y + 7, ink)) << y;
  for (int y : {108, 138, 158, 188, 218}) EXPECT_FALSE(QVTest_screenHas(0, y, 799, y + 3, ink)) << y;
  EXPECT_FALSE(QVTest_screenHas(0, 0, 99, 599, ink));
  EXPECT_FALSE(QVTest_screenHas(0, 0, 799, 99, ink));
  EXPECT_FALSE(QVTest_screenHas(0, 220, 799, 599, ink));
  EXPECT_EQ(getpixel(screen, 5, 5), bgColor);
  EXPECT_EQ(getpixel(screen, 795, 595), bgColor);
}

TEST_F(FileScreens, TheMismatchScreenWaitsForANewPress) {
  bgColor = rgb(0, 0, 96);
  textColor = rgb(255, 255, 0);
  std::snprintf(demoPath.data(), demoPath.size(), "%s", "replays/old.qvm");
  const std::string released = folder.file("released");
  // Enter is already down when the screen opens (it chose the replay).
  QVKeySender hold("xdotool keydown Return");
  ASSERT_EQ(hold.join(), 0);
  for (int i = 0; i < 300 && !key[KEY_ENTER]; ++i) rest(10);
  ASSERT_TRUE(key[KEY_ENTER]);
  QVKeySender keys("sleep 0.5 && xdotool keyup Return && touch " + released + " && sleep 0.2 && " +
                   QVKeys_tap("Escape"));
  QVScreen_showDemoMismatch();
  EXPECT_TRUE(std::filesystem::exists(released)) << "left while the first Enter was still held";
  EXPECT_EQ(keys.join(), 0);
  QVMismatch_expectText();
  // The path in the small font: a different text draws differently.
  BITMAP* first = create_bitmap(400, 8);
  blit(screen, first, 100, 130, 0, 0, 400, 8);
  std::snprintf(demoPath.data(), demoPath.size(), "%s", "another/path.qvm");
  // Scripted this time: held Esc, released, Rotate Right.
  useScript();
  play({{QV_SCANCODE_ESC}, {QV_SCANCODE_ESC}, {}, {QV_TEST_SCANCODE_X}});
  QVScreen_showDemoMismatch();
  EXPECT_EQ(script.next, 4u);
  QVMismatch_expectText();
  bool same = true;
  for (int x = 0; x < 400 && same; ++x) {
    for (int y = 0; y < 8 && same; ++y) same = getpixel(first, x, y) == getpixel(screen, 100 + x, 130 + y);
  }
  EXPECT_FALSE(same) << "the path line shows demoPath";
  destroy_bitmap(first);
}

}  // namespace
