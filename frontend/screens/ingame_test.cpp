// The screens inside a game on a real window: the hot keys, the pause
// screen, Ready/GO! and the game-over wipe, with keys pressed by xdotool.
// The renderer's drawing is stood in for; what these screens draw
// themselves is checked on the screen.
#include <allegro.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/test_ruleset_sim.h"
#include "files/files.h"
#include "files/test_temp_folder.h"
#include "frontend/media/music.h"
#include "frontend/media/skin.h"
#include "frontend/render/test_render.h"
#include "frontend/screens/game_screens.h"
#include "frontend/screens/hotkeys.h"
#include "frontend/screens/test_screen.h"
#include "frontend/test_play_host.h"
#include "runner/control.h"
#include "runner/replay.h"

namespace {

using Step = QVTestStep;

constexpr int32_t DEMO_SCORE = 4321;  // tells a loaded snapshot from the game

struct InGame : QVScreenTest {
  void SetUp() override {
    QVScreenTest::SetUp();
    if (HasFatalFailure()) return;
    game = QVRuleSet_start(QVRuleSet{"screens"}, 7);
    testRenderLog = {};
    clear_to_color(screen, makecol(0, 0, 255));
  }

  // Waits for the first key of a script to reach the keyboard buffer.
  static bool awaitKey() {
    for (int i = 0; i < 300 && !keypressed(); ++i) rest(10);
    return keypressed() != 0;
  }
  void writeDemo() {
    QVGame recorded = game;
    recorded.score = DEMO_SCORE;
    QVReplay_close(QVReplay_create(QV_DEMO_FILE, &recorded));
  }
  static uintmax_t demoSize() {
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(QV_DEMO_FILE, error);
    return error ? 0 : size;
  }
  bool textInBand(int x0, int x1, int y0, int y1) const {
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (getpixel(screen, x, y) == pfColor) return true;
      }
    }
    return false;
  }
};

// ---- Pause --------------------------------------------------------------------

// What a player sees of the pause with real key events: how it ends, the
// music paused meanwhile, its screen, and a hold that quits only after a
// second of Esc. How many ticks each way takes is counted on the test
// clock (PlayLoop.PauseScreen), where no load can stretch them.
struct PauseCase {
  const char* what;
  bool openedByEsc;  // else by a task switch
  std::vector<Step> steps;
  int result;
  bool quitsByHold;
};

std::vector<PauseCase> pauseCases(std::atomic<int>* pausedMidway, QVMusic* music) {
  const Step sample = Step::call([=] { pausedMidway->store(static_cast<int>(std::atomic_ref(music->paused).load())); });
  return {
      {"holding the Esc that paused quits",
       true,
       {Step::down("Escape"), Step::wait(500), sample, Step::wait(1300), Step::up("Escape")},
       1,
       true},
      {"releasing it, then one more press and release, resumes",
       true,
       {Step::down("Escape"), Step::wait(200), Step::up("Escape"), Step::wait(300), sample, Step::down("Escape"),
        Step::wait(200), Step::up("Escape")},
       0,
       false},
      {"a later press held quits",
       true,
       {Step::down("Escape"), Step::wait(300), Step::up("Escape"), Step::wait(300), sample, Step::down("Escape"),
        Step::wait(1700), Step::up("Escape")},
       1,
       true},
      {"a pause from a task switch resumes on one press and release",
       false,
       {Step::wait(400), sample, Step::down("Escape"), Step::wait(200), Step::up("Escape")},
       0,
       false},
      {"closing the window ends the game", false, {Step::wait(400), sample, Step::close()}, 1, false},
  };
}

TEST_F(InGame, PauseScreen) {
  std::atomic<int> pausedMidway{-1};
  for (const PauseCase& c : pauseCases(&pausedMidway, skin.music)) {
    SCOPED_TRACE(c.what);
    gameInput.quitRequest = 0;
    pausedMidway = -1;
    clear_to_color(screen, makecol(0, 0, 255));
    QVTestPlayer player(host->window, c.steps);
    if (c.openedByEsc) {
      ASSERT_TRUE(awaitKey()) << "the Esc press never arrived";
    } else {
      pauseRequest = 1;
    }
    const uint32_t start = QVTimer_getTicks();
    const int result = QVPlay_pollHotkeys(&view);
    const int ticks = static_cast<int>(QVTimer_getTicks() - start);
    player.finish();
    EXPECT_EQ(result, c.result);
    if (c.quitsByHold) {
      // A load can only make the hold longer.
      EXPECT_GE(ticks, 60) << "quit before Esc was held a second";
    }
    EXPECT_EQ(pausedMidway.load(), 1) << "the music played on during the pause";
    EXPECT_EQ(skin.music->paused, 0u) << "the music stayed paused";
    EXPECT_EQ(pauseRequest.load(), 0u);
    EXPECT_EQ(redrawAll.load(), 1) << "the game's screen is not asked to come back";
    EXPECT_EQ(getpixel(screen, 5, 5), pfBgColor) << "the pause screen was not drawn";
    EXPECT_TRUE(textInBand(250, 550, 200, 232)) << "no \"QUARVEN: GAME PAUSED\" line";
    rest(100);
    clear_keybuf();
  }
}

// ---- Hot keys -----------------------------------------------------------------

enum class Demo { NONE, GOOD, OTHER_VERSION };

struct HotkeyCase {
  const char* what;
  const char* keys;
  bool recording;  // before the keys
  bool playback;
  Demo demo;
  bool recordingAfter;
  bool playbackAfter;
  bool loaded;       // the demo's snapshot replaced the game
  bool marked;       // fromSavedState
  bool locksReset;  // lockCount 0
};

constexpr HotkeyCase HOTKEY_CASES[] = {
    {"two [ in one poll start one recording", "bracketleft bracketleft", false, false, Demo::NONE, true, false, false,
     false, false},
    {"[ stops a running recording", "bracketleft", true, false, Demo::NONE, false, false, false, false, false},
    {"[ while a replay plays stops it and records", "bracketleft", false, true, Demo::GOOD, true, false, false, false,
     false},
    {"[ then ] in one poll start no recording and play demo.qvm", "bracketleft bracketright", false, false, Demo::GOOD,
     false, true, true, true, true},
    {"] stops a replay being played", "bracketright", false, true, Demo::GOOD, false, false, false, true, false},
    {"] with no demo.qvm plays nothing", "bracketright", false, false, Demo::NONE, false, false, false, true, true},
    {"] with a replay of another version plays nothing", "bracketright", false, false, Demo::OTHER_VERSION, false,
     false, false, true, true},
};

TEST_F(InGame, HotKeysStartAndStopRecordingAndPlayback) {
  const QVGame fresh = game;
  for (const HotkeyCase& c : HOTKEY_CASES) {
    SCOPED_TRACE(c.what);
    game = fresh;
    std::filesystem::remove(QV_DEMO_FILE);
    if (c.demo == Demo::GOOD) writeDemo();
    if (c.demo == Demo::OTHER_VERSION) folder.write(QV_DEMO_FILE, std::string("\x01\x32\x67\x25", 4) + std::string(723, '\0'));
    if (c.playback) {
      control.playback = QVReplay_open(QV_DEMO_FILE, &game);
      ASSERT_NE(control.playback, nullptr);
    }
    if (c.recording) control.recording = QVReplay_create("other.qvm", &game);
    const QVGame before = game;
    view.lockCount = 5;
    view.drawRows = 0;

    QVTestPlayer player(host->window, {Step::tap(c.keys)});
    QVTest_settleKeys(player);
    EXPECT_EQ(QVPlay_pollHotkeys(&view), 0);

    EXPECT_EQ(control.recording != nullptr, c.recordingAfter);
    EXPECT_EQ(control.playback != nullptr, c.playbackAfter);
    EXPECT_EQ(game.score, c.loaded ? DEMO_SCORE : before.score);
    EXPECT_EQ(game.fromSavedState, c.marked ? 1 : before.fromSavedState);
    EXPECT_EQ(view.lockCount, c.locksReset ? 0 : 5);
    if (c.marked) {
      EXPECT_EQ(view.drawRows, -1) << "the well is not redrawn";
    }
    if (!c.loaded) {
      EXPECT_EQ(std::memcmp(game.cells.data(), before.cells.data(), sizeof game.cells), 0);
    }
    if (c.recordingAfter) {
      QVPlay_closeReplay(&control.recording);
      EXPECT_EQ(demoSize(), QV_REPLAY_HEADER_SIZE) << "the recording does not hold the game's snapshot";
    }
    if (c.recording && !c.recordingAfter) {
      EXPECT_EQ(std::filesystem::file_size("other.qvm"), QV_REPLAY_HEADER_SIZE);
    }
    QVPlay_closeReplay(&control.playback);
    QVPlay_closeReplay(&control.recording);
  }
}

// "Record all games" asks at the game's start; a file that cannot be made
// leaves the game going without a recording.
TEST_F(InGame, RecordRequestWithAnUnwritableUserFolder) {
  const QVPathBuffer savedFolder = userFolder;
  std::strcpy(userFolder.data(), "no-such-folder/deeper");
  display.recordRequest = 1;
  EXPECT_EQ(QVPlay_pollHotkeys(&view), 0);
  userFolder = savedFolder;
  EXPECT_EQ(display.recordRequest, 0);
  EXPECT_EQ(control.recording, nullptr);
  EXPECT_FALSE(std::filesystem::exists("no-such-folder"));
}

TEST_F(InGame, PrintScreenSavesTheScreenOnce) {
  QVTestPlayer player(host->window, {Step::tap("Print")});
  QVTest_settleKeys(player);
  EXPECT_EQ(QVPlay_pollHotkeys(&view), 0);
  EXPECT_EQ(testRenderLog.names(), std::vector<std::string>{"saveScreenshot"});
  EXPECT_EQ(control.recording, nullptr);
  EXPECT_EQ(pauseRequest.load(), 0u);
}

// ---- Ready/GO! ----------------------------------------------------------------

// Its sounds, their volumes, the drawing and where the words stand; the
// ticks between them are counted on the test clock below.
TEST_F(InGame, ReadyGoShowsItsWordsAndSounds) {
  game.queue[1] = QV_PIECE_T;
  view.drawRows = -1;
  QVRender_showReadyGo(&view);

  ASSERT_EQ(sounds.names(), (std::vector<std::string>{"ready_wav", "go_wav", "nextT_wav"}));
  for (const QVTestSound& sound : sounds.played) EXPECT_EQ(sound.volume, 128);
  // A load can only stretch the waits.
  EXPECT_GE(sounds.played[1].tick - sounds.played[0].tick, 35u) << "\"Ready\" did not show for its 36 ticks";

  EXPECT_EQ(testRenderLog.names(),
            (std::vector<std::string>{"redrawScreen", "copyDirtyRows", "copyDirtyRows", "drawPanel"}));
  EXPECT_EQ(view.drawRows, 0);
  EXPECT_EQ(view.copyRows, 0xFFFFFFFFu) << "the well is not copied again over \"GO!\"";
  // The words sit over the middle of the well box, 3/5 of the way up.
  const int x = WELL_X + 6 * CELL;
  const int y = WELL_BOTTOM - (CELL * 20 * 3) / 5;
  EXPECT_TRUE(textInBand(x - 40, x + 40, y, y + text_height(font)));
  EXPECT_FALSE(textInBand(0, 800, 0, y - 1));
  EXPECT_FALSE(textInBand(0, 800, y + text_height(font) + 1, 600));
}

// "Ready" for 36 ticks, "GO!" for 12, the piece's voice 24 before the game.
TEST_F(InGame, ReadyGoTimesItsWordsAndSoundsOnTheTestClock) {
  game.queue[1] = QV_PIECE_T;
  const std::vector<uint32_t> ticks = QVTest_ticksOfSounds(&display, [this] { QVRender_showReadyGo(&view); });
  EXPECT_EQ(ticks, (std::vector<uint32_t>{0, 36, 48, 72})) << "\"Ready\", \"GO!\", the voice and the end";
}

// How soon the wait ends after the request is counted on the test clock
// (PlayLoop.AQuitRequestDuringReadyGivesNoGo).
TEST_F(InGame, ReadyGoStopsAtACloseRequest) {
  QVTestPlayer player(host->window, {Step::wait(100), Step::close()});
  QVRender_showReadyGo(&view);
  player.finish();
  EXPECT_EQ(sounds.names(), std::vector<std::string>{"ready_wav"}) << "\"GO!\" or the voice came after the close";
  EXPECT_EQ(testRenderLog.count("drawPanel"), 0u);
}

// ---- Game-over wipe -----------------------------------------------------------

struct WipeWell {
  int x1, x2, top, bottom;
};

struct WipeCase {
  const char* what;
  int won;
  const char* sound;
};

constexpr WipeCase WIPE_CASES[] = {
    {"a goal met", 1, "win_wav"},
    {"a game over", 0, "gameover_wav"},
};

TEST_F(InGame, GameOverWipeCoversTheWell) {
  // A narrow, low well: the walls and the height decide what is covered.
  game.leftWall = 4;
  game.rightWall = 8;
  game.wellHeight = 8;
  const WipeWell well{WELL_X + 4 * CELL, WELL_X + 8 * CELL - 1, WELL_BOTTOM - 8 * CELL, WELL_BOTTOM - 1};
  const int stack = makecol(200, 100, 50);
  for (const WipeCase& c : WIPE_CASES) {
    SCOPED_TRACE(c.what);
    sounds.played.clear();
    clear_to_color(screen, stack);
    QVRender_showGameOver(&display, &game, c.won);
    ASSERT_EQ(sounds.names(), (std::vector<std::string>{"sectionup_wav", c.sound}));
    EXPECT_EQ(sounds.played[0].volume, 0) << "the section sound is not stopped";
    EXPECT_EQ(sounds.played[1].volume, 255);
    int uncovered = 0;
    for (int y = well.top; y <= well.bottom; ++y) {
      for (int x = well.x1; x <= well.x2; ++x) uncovered += getpixel(screen, x, y) != pfBgColor;
    }
    EXPECT_EQ(uncovered, 0);
    for (const auto& [x, y] : {std::pair{well.x1 - 1, well.bottom}, std::pair{well.x2 + 1, well.bottom},
                               std::pair{well.x1, well.top - 1}, std::pair{well.x1, well.bottom + 1}}) {
      EXPECT_EQ(getpixel(screen, x, y), stack) << "painted outside the well at " << x << "," << y;
    }
  }
}

// The first pass paints the top line of the top row only; a close request
// stops the wipe there.
TEST_F(InGame, GameOverWipeStopsAfterOnePassAtACloseRequest) {
  gameInput.quitRequest = 1;
  const int stack = makecol(200, 100, 50);
  clear_to_color(screen, stack);
  QVRender_showGameOver(&display, &game, 0);
  EXPECT_EQ(sounds.names(), (std::vector<std::string>{"sectionup_wav", "gameover_wav"}));
  const int x1 = WELL_X + game.leftWall * CELL;
  const int x2 = WELL_X + game.rightWall * CELL - 1;
  const int top = WELL_BOTTOM - game.wellHeight * CELL;
  for (int y = top - 1; y < WELL_BOTTOM; ++y) {
    const int expected = y == top ? pfBgColor : stack;
    EXPECT_EQ(getpixel(screen, x1, y), expected) << y;
    EXPECT_EQ(getpixel(screen, x2, y), expected) << y;
  }
}

}  // namespace
