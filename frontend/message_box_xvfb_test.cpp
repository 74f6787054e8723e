// A key held down while a message box comes up, in a window of a private X
// server under real key events: the box takes the key's release, as the
// library's box does when it has the keyboard, and the game must read the
// key as released until it is let go again.
#include <allegro.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include "files/message.h"
#include "files/test_hostile_files.h"
#include "frontend/globals.h"
#include "frontend/screens/menu_input.h"
#include "frontend/screens/test_screens.h"
#include "frontend/test_allegro.h"
#include "runner/input_allegro.h"

// Last: it brings in Xlib, whose macros would clash with the headers above.
#include "frontend/test_x11.h"

namespace {

constexpr const char* TITLE = "qv message box test";
// Player 0's key 5, X: OK in the menus, a rotation in play.
constexpr int32_t KEY_WORD_X = 0x20;

int xdotool(const std::string& arguments) { return std::system(("timeout 10 xdotool " + arguments).c_str()); }

// Polls until the condition holds; false after two seconds.
bool within2s(const std::function<bool()>& holds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (std::chrono::steady_clock::now() < deadline) {
    if (holds()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

bool xReadsDown() { return (QVInput_readPlayerKeys(&gameInput, 0) & KEY_WORD_X) != 0; }

// The box of a test: up over the pointer while X is let go, then closed,
// noted as the library's box notes itself.
void standInBox(void*, const char*) {
  {
    QVTestStandInBox box;
    if (!box.ok() || xdotool("keyup x") != 0) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  QVMessage_noteBoxClosed();
}

struct MessageBoxOnScreen : testing::Test {
  static inline QVTestXvfb* xvfb = nullptr;
  static inline bool ready = false;

  static void SetUpTestSuite() {
    xvfb = new QVTestXvfb;
    if (!xvfb->ok() || !QVTest_openWindow(TITLE, 320, 240)) return;
    QVInput_init(&gameInput);
    ready = xdotool(std::string("search --sync --name '") + TITLE + "' windowmove 0 0 mousemove --window %1 10 10") == 0;
  }
  static void TearDownTestSuite() {
    allegro_exit();
    delete xvfb;
  }

  void SetUp() override { ASSERT_TRUE(ready) << "no window: " << allegro_error; }
};

TEST_F(MessageBoxOnScreen, AKeyLetGoInTheBoxReadsReleasedUntilLetGoAgain) {
  QVWatchdog watchdog(60);
  ASSERT_EQ(xdotool("keydown x"), 0);
  ASSERT_TRUE(within2s(xReadsDown)) << "X never reached the window";
  const QVMessageRoute previous = QVMessage_setSink(standInBox, nullptr);
  QVMessage_show("Background image \"qvbg.jpg\" not found.\n");
  QVMessage_setSink(previous.sink, previous.context);
  // The fault's cause: the library never heard X let go.
  ASSERT_NE(key[KEY_X], 0) << "the box did not take the release";

  QVMenuReader reader;
  reader.previous = 0;  // a press would show at once
  for (int pass = 0; pass < 30; ++pass) {
    EXPECT_FALSE(xReadsDown()) << "pass " << pass;
    EXPECT_EQ(QVMenuReader_read(&reader), 0u) << "pass " << pass;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }

  // Pressed and let go in the window: from then on X counts again.
  ASSERT_EQ(xdotool("keydown x"), 0);
  ASSERT_EQ(xdotool("keyup x"), 0);
  ASSERT_TRUE(within2s([] { return key[KEY_X] == 0; }));
  EXPECT_FALSE(xReadsDown());
  ASSERT_EQ(xdotool("keydown x"), 0);
  EXPECT_TRUE(within2s(xReadsDown));
  EXPECT_TRUE(within2s([&] { return (QVMenuReader_read(&reader) & QV_MENU_OK) != 0; }));
  ASSERT_EQ(xdotool("keyup x"), 0);
  EXPECT_TRUE(within2s([] { return !xReadsDown(); }));
}

}  // namespace
