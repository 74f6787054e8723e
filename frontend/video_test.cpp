// The video mode, the legal notice and the switch callbacks, in a window of
// a private X server.
#include "frontend/video.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "files/message.h"
#include "frontend/globals.h"
#include "frontend/media/skin.h"
#include "frontend/test_allegro.h"
#include "options/apply.h"
#include "runner/view.h"

namespace {

// One X server and one library start serve the whole suite, so globals and the mode carry over
// from test to test. When the server did not start, allegro_init is skipped and SetUp fails each
// test before its body runs.
struct Video : testing::Test {
  static inline QVTestXvfb* xvfb = nullptr;
  static void SetUpTestSuite() {
    xvfb = new QVTestXvfb;
    if (xvfb->ok()) allegro_init();
  }
  static void TearDownTestSuite() {
    // The library goes first, while the server it is connected to still runs.
    allegro_exit();
    delete xvfb;
  }
  void SetUp() override { ASSERT_TRUE(xvfb->ok()) << "Xvfb did not start"; }
  void TearDown() override {
    wndW = 800;
    wndH = 600;
  }
};

TEST_F(Video, AWindowOfTheSkinsSizeWithTheTitleAndDepthColours) {
  wndW = 640;
  wndH = 480;
  // Zeroed so that the matches below show the mode set filled them in.
  bgColor = pfColor = hiliteColor = 0;
  ASSERT_EQ(QVVideo_setMode(QV_VIDEO_WINDOWED), 0) << allegro_error;
  EXPECT_EQ(SCREEN_W, 640);
  EXPECT_EQ(SCREEN_H, 480);
  EXPECT_GE(bitmap_color_depth(screen), 15);
  EXPECT_EQ(bgColor, makecol(255, 255, 255));
  EXPECT_EQ(pfColor, makecol(255, 255, 255));
  EXPECT_EQ(hiliteColor, makecol(255, 255, 204));
}

TEST_F(Video, AWindowSizeNoDisplayCanHaveFallsBackToTheDefault) {
  struct Case {
    int w, h;
  };
  // Such sizes kill the program in the X server or give a nonsense screen.
  const Case cases[] = {{0, 600}, {-800, 600}, {800, -1}, {40000, 40000}, {16385, 600}};
  // All but 40000 x 40000 have one bad side, which is enough; 16385 is one past QV_WINDOW_MAX.
  for (const Case& c : cases) {
    wndW = c.w;
    wndH = c.h;
    // A new capture for each case, so the count of one below covers this case alone.
    QVMessageCapture messages;
    ASSERT_EQ(QVVideo_setMode(QV_VIDEO_WINDOWED), 0) << c.w << "x" << c.h;
    EXPECT_EQ(SCREEN_W, 800);
    EXPECT_EQ(SCREEN_H, 600);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].find(std::to_string(c.w) + "x" + std::to_string(c.h)), std::string::npos)
        << messages.messages[0];
  }
}

TEST_F(Video, TheLegalNoticeSitsAtTheBottomInTheWellColours) {
  ASSERT_EQ(QVVideo_setMode(QV_VIDEO_WINDOWED), 0);
  // Set after the mode, which turns pfColor white and fixes the depth makecol packs for.
  pfBgColor = makecol(0, 0, 64);
  pfColor = makecol(255, 255, 0);
  QVVideo_drawLegalNotice();
  int textPixels = 0;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      const int pixel = getpixel(screen, x, y);
      if (pixel == pfColor) {
        ++textPixels;
        EXPECT_GE(y, 532);
        // Four lines of 12 pixels from 532 end at 580.
        EXPECT_LT(y, 580);
        EXPECT_GE(x, 16);
      } else {
        // ASSERT stops at the first stray pixel instead of reporting up to 480000.
        ASSERT_EQ(pixel, pfBgColor) << x << "," << y;
      }
    }
  }
  EXPECT_GT(textPixels, 500);
  for (const char* line : QV_LEGAL_LINES) EXPECT_LE(text_length(font, line), 800 - 16) << line;
}

TEST_F(Video, ReleasingSystemBitmapsLeavesNoneAndIsSafeTwice) {
  ASSERT_EQ(QVVideo_setMode(QV_VIDEO_WINDOWED), 0);
  QVSkin skin{};
  QVDisplay display{};
  display.skin = &skin;
  display.backBuffer = create_system_bitmap(64, 64);
  skin.connectedSheet = create_system_bitmap(64, 64);
  skin.blocks = create_bitmap(8, 8);
  QVVideo_releaseSystemBitmaps(&display);
  EXPECT_EQ(display.backBuffer, nullptr);
  EXPECT_EQ(skin.connectedSheet, nullptr);
  EXPECT_NE(skin.blocks, nullptr) << "memory bitmaps survive a mode change";
  // Both pointers are null by now, so the second call has nothing to destroy.
  QVVideo_releaseSystemBitmaps(&display);
  // The release leaves blocks alone, so the test frees it.
  destroy_bitmap(skin.blocks);
}

TEST_F(Video, SwitchingAwayPausesOnlyWhenAskedAndBackRedraws) {
  redrawAll = 0;
  pauseRequest = 0;
  pauseOnSwitch = 0;
  QVVideo_onSwitchOut();
  EXPECT_EQ(pauseRequest.load(), 0u);
  pauseOnSwitch = 1;
  QVVideo_onSwitchOut();
  EXPECT_EQ(pauseRequest.load(), 1u);
  QVVideo_onSwitchIn();
  EXPECT_EQ(redrawAll.load(), 1);
  // The flag is global and would otherwise stay set after this test.
  pauseRequest = 0;
}

}  // namespace
