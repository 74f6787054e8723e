// Release 0.36's screens on a real window, keys pressed by xdotool: the
// pause that leaves empty music alone, the hot keys on release 0.36's
// "demo.qvm" in the current folder, Ready/GO! that rests where the well's
// height puts it, and the result page closed by a real key.
#include <allegro.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/test_ruleset_sim.h"
#include "frontend/screens/test_screen.h"
#include "releases/r036/replay036.h"
#include "releases/r036/screens/result036.h"
#include "releases/r036/screens/screens036.h"
#include "releases/r036/screens/skin036.h"
#include "releases/r036/test_sim036.h"
#include "releases/r041/replay041.h"
#include "releases/r041/screens/test_demo_hotkeys.h"
#include "releases/r041/screens/test_pause041.h"
#include "result/result.h"
#include "runner/replay.h"

namespace {

using Step = QVTestStep;

const char* noNames(int, int32_t) { return nullptr; }

bool screenHas(int x1, int y1, int x2, int y2, int color) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (getpixel(screen, x, y) == color) return true;
    }
  }
  return false;
}

struct InGame036 : QVScreenTest {
  // Its tests take up to 3 s, those on the test clock a fraction of one.
  InGame036() : QVScreenTest(20) {}

  BITMAP* background = nullptr;
  BITMAP* blocks = nullptr;

  void SetUp() override {
    QVScreenTest::SetUp();
    if (HasFatalFailure()) return;
    QVRuleSet set{"screens"};
    set.randomizer = QV_RAND_036_BAG_7;
    game = QVRuleSet_startFor(QV_SIM_RELEASE_036, set, 7);
    background = create_bitmap(800, 600);
    clear_to_color(background, makecol(0, 0, 255));
    blocks = create_bitmap(8 * CELL, 6 * CELL);
    clear_to_color(blocks, makecol(40, 40, 40));
    skin.background = background;
    skin.blocks = blocks;
    display.backBuffer = create_bitmap(12 * CELL, 20 * CELL);
    textColor = makecol(255, 255, 0);
    bgColor = makecol(0, 0, 64);
    clear_to_color(screen, makecol(0, 0, 255));
  }
  void TearDown() override {
    destroy_bitmap(background);
    destroy_bitmap(blocks);
    destroy_bitmap(display.backBuffer);
    QVScreenTest::TearDown();
  }
  static bool awaitKey() {
    for (int i = 0; i < 300 && !keypressed(); ++i) rest(10);
    return keypressed() != 0;
  }
};

TEST_F(InGame036, HoldingEscQuitsAndEmptyMusicIsLeftAlone) {
  // Paused by an earlier game with nothing loaded since: release 0.41's
  // pause would say that nothing changes.
  skin.music->paused = 1;
  QVTestPlayer player(host->window, {Step::down("Escape"), Step::wait(1600), Step::up("Escape")});
  ASSERT_TRUE(awaitKey()) << "the Esc press never arrived";
  const uint32_t start = QVTimer_getTicks();
  EXPECT_EQ(QVPlay_pollHotkeys036(&view), 1);
  const int ticks = static_cast<int>(QVTimer_getTicks() - start);
  player.finish();
  // At least 58 whole ticks of held passes; how long exactly is counted on
  // the test clock.
  EXPECT_GE(ticks, 58);
  EXPECT_EQ(getpixel(screen, 5, 5), pfBgColor) << "the pause screen was not drawn";
  EXPECT_TRUE(messages.messages.empty()) << messages.messages.front();
  EXPECT_EQ(skin.music->paused, 1u);
  rest(100);
  clear_keybuf();
}

TEST_F(InGame036, ThePauseCountedInPassesOnTheTestClock) { QVTest_pauseCountedInPasses(this, QVPlay_pollHotkeys036); }

// Rests of 600, 200 and 400 ms: "GO!" 36 ticks after "Ready", the voice 12
// after that, the game 24 later, whatever the load.
TEST_F(InGame036, ReadyGoRestsItsTicksOnTheTestClock) {
  const std::vector<uint32_t> ticks = QVTest_ticksOfSounds(&display, [this] { QVRender_showReadyGo036(&view); });
  EXPECT_EQ(ticks, (std::vector<uint32_t>{0, 36, 48, 72})) << "\"Ready\", \"GO!\", the voice and the end";
}

TEST_F(InGame036, BracketPlaysRelease036sDemoHereOrGoesOnLive) {
  QVTest_bracketPlaysDemoHereOrGoesOnLive(this, QVPlay_pollHotkeys036, QVReplay_create036);
}

TEST_F(InGame036, TheRecordRequestWritesRelease036sDemoHere) {
  QVTest_recordRequestWritesDemoHere(this, QVPlay_pollHotkeys036, QVReplay_open036, QVReplay_open041);
}

TEST_F(InGame036, ReadyGoRestsOverTheWellAsItsHeightPlacesIt) {
  struct Case {
    uint8_t height;
    int y;  // 552 - 24 * (20 - 2 * height / 5)
  };
  for (const Case c : {Case{20, 264}, Case{9, 144}}) {
    sounds.played.clear();
    game.wellHeight = c.height;
    QVSkin_setWellShift036(&view);
    const uint32_t start = QVTimer_getTicks();
    QVRender_showReadyGo036(&view);
    const int ticks = static_cast<int>(QVTimer_getTicks() - start);
    // 1.2 s of rests at least; a loaded machine may stretch them, so their
    // ticks are counted on the test clock.
    EXPECT_GE(ticks, 70) << int{c.height};
    ASSERT_EQ(sounds.names().size(), 3u) << int{c.height};
    EXPECT_EQ(sounds.names()[0], "ready_wav");
    EXPECT_EQ(sounds.names()[1], "go_wav");
    // "GO!" stays up, its top at y, centred over the well box.
    const int x = WELL_X + 6 * CELL;
    EXPECT_TRUE(screenHas(x - 12, c.y, x + 12, c.y + 7, pfColor)) << int{c.height};
    EXPECT_FALSE(screenHas(x - 12, c.y - 12, x + 12, c.y - 1, pfColor)) << int{c.height};
  }
}

TEST_F(InGame036, AQuitDuringReadySkipsGoAndTheVoice) {
  QVTestPlayer player(host->window, {Step::wait(200), Step::close()});
  QVRender_showReadyGo036(&view);
  player.finish();
  EXPECT_EQ(sounds.names(), std::vector<std::string>{"ready_wav"});
  rest(100);
  gameInput.quitRequest = 0;
}

TEST_F(InGame036, RealKeysLeaveThePageUpUntilARotateKey) {
  smallFont = font;
  QVTestPlayer player(host->window, {Step::wait(150), Step::tap("Left Right"), Step::wait(300),
                                     Step::call([] { EXPECT_EQ(gameInput.quitRequest.load(), 0); }),
                                     Step::tap("x")});
  const uint32_t start = QVTimer_getTicks();
  QVResult_runScreen036(&view, noNames);
  const int ticks = static_cast<int>(QVTimer_getTicks() - start);
  player.finish();
  EXPECT_GE(ticks, 25) << "closed before the rotate key";
  const int w = text_length(font, "Press Rotate");
  EXPECT_TRUE(screenHas(400 - w / 2, 552, 400 + w / 2, 560, textColor));
  EXPECT_TRUE(std::filesystem::exists(QV_SCORES_FILE));
  rest(100);
  clear_keybuf();
}

}  // namespace
