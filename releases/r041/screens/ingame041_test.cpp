// Release 0.41's screens inside a game on a real window, keys pressed by
// xdotool: the pause counted in passes (its ticks on the test clock), the
// hot keys on "demo.qvm" in the current folder, the music pause's check and
// the shift sound's option.
#include <allegro.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/test_ruleset_sim.h"
#include "frontend/media/music.h"
#include "frontend/media/sound.h"
#include "frontend/render/test_render.h"
#include "frontend/screens/test_screen.h"
#include "releases/r041/replay041.h"
#include "releases/r041/screens/screens041.h"
#include "releases/r041/screens/test_demo_hotkeys.h"
#include "releases/r041/screens/test_pause041.h"
#include "runner/control.h"
#include "runner/replay.h"

namespace {

using Step = QVTestStep;

struct InGame041 : QVScreenTest {
  // Its tests take up to 3 s, those on the test clock a fraction of one.
  InGame041() : QVScreenTest(20) {}

  void SetUp() override {
    QVScreenTest::SetUp();
    if (HasFatalFailure()) return;
    game = QVRuleSet_start(QVRuleSet{"screens"}, 7);
    game.floorKickLimit = 255;  // release 0.41's unlimited
    clear_to_color(screen, makecol(0, 0, 255));
  }
  static bool awaitKey() {
    for (int i = 0; i < 300 && !keypressed(); ++i) rest(10);
    return keypressed() != 0;
  }
};

TEST(PauseHold041, TheEscHoldIsCountedInPasses) {
  struct Case {
    const char* what;
    std::vector<bool> escDown;  // one entry per pass
    size_t passes;              // passes until the pause ends
    bool quit;
  };
  const std::vector<bool> held59(59, true);
  std::vector<bool> laterHeld = {false};
  laterHeld.insert(laterHeld.end(), 60, true);
  std::vector<bool> laterShort = {false};
  laterShort.insert(laterShort.end(), 59, true);
  laterShort.push_back(false);
  const std::vector<Case> cases = {
      {"the press that paused quits after 59 held passes", held59, 59, true},
      {"a later press quits after 60", laterHeld, 61, true},
      {"59 passes of a later press and a release resume", laterShort, 61, false},
      {"a pause without Esc held resumes on one press and release", {false, true, false}, 3, false},
  };
  for (const Case& c : cases) {
    QVPauseHold041 state;
    size_t passes = 0;
    bool going = true;
    while (going && passes < c.escDown.size()) going = QVPauseHold041_pass(&state, c.escDown[passes++]);
    EXPECT_FALSE(going) << c.what;
    EXPECT_EQ(passes, c.passes) << c.what;
    EXPECT_EQ(state.quit, c.quit) << c.what;
  }
}

TEST_F(InGame041, HoldingTheEscThatPausedQuitsAfterAboutASecond) {
  QVTestPlayer player(host->window, {Step::down("Escape"), Step::wait(1600), Step::up("Escape")});
  ASSERT_TRUE(awaitKey()) << "the Esc press never arrived";
  const uint32_t start = QVTimer_getTicks();
  EXPECT_EQ(QVPlay_pollHotkeys041(&view), 1);
  const int ticks = static_cast<int>(QVTimer_getTicks() - start);
  player.finish();
  // At least 58 whole ticks of held passes; a loaded machine may stretch
  // them, so how long exactly is counted on the test clock.
  EXPECT_GE(ticks, 58);
  EXPECT_EQ(skin.music->paused, 0u);
  EXPECT_EQ(getpixel(screen, 5, 5), pfBgColor) << "the pause screen was not drawn";
  EXPECT_TRUE(messages.messages.empty()) << "the music pause complained";
  rest(100);
  clear_keybuf();
}

TEST_F(InGame041, ReleasingThenPressingOnceMoreResumes) {
  QVTestPlayer player(host->window, {Step::down("Escape"), Step::wait(200), Step::up("Escape"), Step::wait(300),
                                     Step::down("Escape"), Step::wait(200), Step::up("Escape")});
  ASSERT_TRUE(awaitKey());
  EXPECT_EQ(QVPlay_pollHotkeys041(&view), 0);
  player.finish();
  EXPECT_EQ(redrawAll.load(), 1);
  rest(100);
  clear_keybuf();
}

TEST_F(InGame041, ThePauseCountedInPassesOnTheTestClock) { QVTest_pauseCountedInPasses(this, QVPlay_pollHotkeys041); }

TEST_F(InGame041, BracketPlaysDemoHereOrGoesOnLive) {
  QVTest_bracketPlaysDemoHereOrGoesOnLive(this, QVPlay_pollHotkeys041, QVReplay_create041);
}

TEST_F(InGame041, TheRecordRequestWritesRelease041sDemoHere) {
  QVTest_recordRequestWritesDemoHere(this, QVPlay_pollHotkeys041, QVReplay_open041, QVReplay_open);
}

TEST_F(InGame041, AMusicPauseThatChangesNothingSaysSoOnce) {
  struct Case {
    int already;  // paused before
    int asked;
    size_t messages;
    uint32_t after;
  };
  const Case cases[] = {{0, 1, 0, 1}, {1, 1, 1, 1}, {1, 0, 0, 0}, {0, 0, 1, 0}};
  for (const Case& c : cases) {
    QVMessageCapture capture;
    skin.music->paused = static_cast<uint32_t>(c.already);
    QVMusic_pause041(skin.music, c.asked);
    ASSERT_EQ(capture.messages.size(), c.messages) << c.already << "->" << c.asked;
    if (c.messages) {
      EXPECT_EQ(capture.messages[0], QV_MUSIC_UNCHANGING_041);
    }
    EXPECT_EQ(skin.music->paused, c.after);
  }
  // A new music object starts as playing: its first pause is a change.
  QVMusic* fresh = QVMusic_create();
  QVMessageCapture capture;
  QVMusic_pause041(fresh, 1);
  EXPECT_TRUE(capture.messages.empty());
  QVMusic_destroy(fresh);
}

TEST_F(InGame041, TheShiftSoundFollowsTheOptionNotTheSkin) {
  struct Case {
    uint8_t skinScale;
    uint8_t option;
    int8_t column;
    int frequency;
  };
  const Case cases[] = {{1, 0, -3, 1000}, {0, 1, -3, 667}, {0, 1, 11, 1498}, {1, 1, 8, 1260}, {0, 0, 11, 1000}};
  for (const Case& c : cases) {
    sounds.played.clear();
    skin.shiftScale = c.skinScale;
    display.shiftScale = c.option;
    game.x = c.column;
    QVSound_playEvents041(&view, QV_EVENT_SHIFT, 100);
    ASSERT_EQ(sounds.played.size(), 1u);
    EXPECT_EQ(sounds.played[0].frequency, c.frequency) << int{c.skinScale} << int{c.option} << int{c.column};
  }
}

}  // namespace
