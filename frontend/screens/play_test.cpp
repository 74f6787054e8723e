// The play loop on a real window at the real 60 Hz tick: whole games
// played with keys pressed by xdotool and played back from their
// recordings, the order of a step's work, the pacing after a stall, and
// the replay files closed however the game ends. The renderer's drawing is
// stood in for by a log of its calls.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/test_ruleset_sim.h"
#include "files/test_temp_folder.h"
#include "frontend/render/test_render.h"
#include "frontend/screens/hotkeys.h"
#include "frontend/screens/play.h"
#include "frontend/screens/test_screen.h"
#include "runner/control.h"
#include "runner/keys.h"
#include "runner/play_step.h"
#include "runner/replay.h"
#include "runner/test_support.h"

namespace {

using Step = QVTestStep;

// A well four columns wide and eight rows high tops out after a handful of
// hard drops.
QVRuleSet shortGame() {
  QVRuleSet rules{"short"};
  rules.width = 4;
  rules.height = 8;
  return rules;
}

struct PlayLoop : QVScreenTest {
  QVPlayerView secondView{};  // main passes both views and a count of 1
  std::array<QVPlayerView*, 2> views{&view, &secondView};

  void SetUp() override {
    QVScreenTest::SetUp();
    if (HasFatalFailure()) return;
    testRenderLog = {};
    game = QVRuleSet_configure(shortGame(), 11);
    control.hardDropLock = QV_DROP_LOCK;
  }

  void run() { QVPlay_runGame(views.data(), 1); }
  void requestPlayback(const std::string& path) {
    game.gimmick = QV_GIMMICK_PLAYBACK;
    std::snprintf(demoPath.data(), demoPath.size(), "%s", path.c_str());
  }
  // Frames in the replay file, or -1 when it does not end on a whole one.
  static long framesIn(const char* name) {
    const auto size = static_cast<long>(std::filesystem::file_size(name));
    const long body = size - static_cast<long>(QV_REPLAY_HEADER_SIZE);
    return body >= 0 && body % static_cast<long>(QV_REPLAY_FRAME_SIZE) == 0
               ? body / static_cast<long>(QV_REPLAY_FRAME_SIZE)
               : -1;
  }
};

bool sameGame(const QVGame& a, const QVGame& b) {
  return a.cells == b.cells && a.score == b.score && a.lines == b.lines && a.frames == b.frames &&
         a.pieces == b.pieces && a.state == b.state && a.seed == b.seed;
}

std::string joined(const std::vector<QVTestRenderCall>& pass) {
  std::string out;
  for (const QVTestRenderCall& call : pass) out += call.name + " ";
  return out;
}

// A game played with the keys from Ready/GO! to its end, recorded by the
// "Record all games" request, then that recording played back.
TEST_F(PlayLoop, AGamePlayedWithKeysPlaysBackFromItsRecording) {
  display.recordRequest = 1;
  view.hideBlocks = 1;
  view.drawRows = -1;
  control.keys = QV_KEY_HARD_DROP;  // the last game ended with Up held
  uint32_t pressesAtFirstDrawing = 0;
  testRenderLog.onCall = [&](const QVTestRenderCall& call) {
    if (call.name == "beginFrame" && call.frames > 0 && pressesAtFirstDrawing == 0) {
      pressesAtFirstDrawing = control.keyPresses + 1;
    }
  };
  std::string drops;
  for (int i = 0; i < 30; ++i) drops += "Up ";
  {
    // Up held through Ready/GO! counts as a press on the first step; then
    // a hard drop every tenth of a second.
    QVTestPlayer player(host->window, {Step::down("Up"), Step::wait(1500), Step::up("Up"), Step::tap(drops, 100)});
    run();
  }
  testRenderLog.onCall = nullptr;
  ASSERT_EQ(game.state, QV_STATE_OVER);
  EXPECT_EQ(gameInput.quitRequest.load(), 0);
  EXPECT_EQ(control.recording, nullptr) << "the recording was left open";
  EXPECT_EQ(control.playback, nullptr);
  EXPECT_EQ(framesIn(QV_DEMO_FILE), static_cast<long>(game.frames)) << "not one whole frame per step";
  EXPECT_GT(control.keyPresses, 3u);

  // Ready/GO! first, then the steps' sounds.
  const std::vector<std::string> names = sounds.names();
  ASSERT_GE(names.size(), 3u);
  EXPECT_EQ(names[0], "ready_wav");
  EXPECT_EQ(names[1], "go_wav");
  // Up, held from before Ready/GO!, was pressed at the first step.
  EXPECT_EQ(pressesAtFirstDrawing, 2u) << "the key held through Ready/GO! was not a new press";

  // Each lock sounds before the lock history takes it in.
  std::vector<uint32_t> lockFrames;
  for (const QVTestSound& sound : sounds.played) {
    if (sound.name != "lock_wav") continue;
    EXPECT_EQ(sound.lockCount, std::min<size_t>(lockFrames.size(), QV_LOCK_HISTORY));
    lockFrames.push_back(sound.frames);
  }
  EXPECT_EQ(view.lockCount, std::min<size_t>(lockFrames.size(), QV_LOCK_HISTORY));
  for (size_t k = 0; k < view.lockCount; ++k) EXPECT_EQ(view.lockTimes[k], lockFrames[lockFrames.size() - 1 - k]);

  // A new game: every row into the back buffer, then Ready/GO!.
  const std::vector<std::string> calls = testRenderLog.names();
  ASSERT_GE(calls.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 6),
            (std::vector<std::string>{"drawWellRows", "redrawScreen", "copyDirtyRows", "copyDirtyRows", "drawPanel",
                                      "copyDirtyRows"}));
  EXPECT_EQ(testRenderLog.calls[0].rows, 0xFFFFFFFFu);

  // Every pass draws the rows, the piece when one is in play, then the
  // frame: panel and dirty rows between its begin and end.
  std::vector<QVTestRenderCall> loopCalls(testRenderLog.calls.begin() + 6, testRenderLog.calls.end());
  std::vector<std::vector<QVTestRenderCall>> loopPasses(1);
  for (const QVTestRenderCall& call : loopCalls) {
    loopPasses.back().push_back(call);
    if (call.name == "endFrame") loopPasses.emplace_back();
  }
  ASSERT_TRUE(loopPasses.back().empty()) << "the last pass did not end its frame";
  loopPasses.pop_back();
  size_t piecesDrawn = 0;
  for (const auto& pass : loopPasses) {
    const std::string text = joined(pass);
    const bool entered = pass.front().events & (QV_EVENT_NEW_PIECE | QV_EVENT_HOLD);
    const bool falling = pass.front().state == QV_STATE_FALLING;
    std::string expected = "drawWellRows ";
    if (!entered && falling) expected += "drawShadow ";
    if (!entered && (falling || pass.front().state == QV_STATE_LANDED || (pass.front().events & QV_EVENT_LOCK))) {
      expected += "drawFallingPiece ";
      ++piecesDrawn;
    }
    expected += "beginFrame drawPanel copyDirtyRows endFrame ";
    ASSERT_EQ(text, expected) << "at frame " << pass.front().frames;
  }
  EXPECT_GT(piecesDrawn, 10u);
  // The end is drawn once, with the hidden stack shown.
  EXPECT_EQ(loopPasses.back().front().state, QV_STATE_OVER);
  EXPECT_EQ(loopPasses.back().front().rows & QV_REDRAW_VISIBLE_ROWS, QV_REDRAW_VISIBLE_ROWS);
  EXPECT_EQ(view.hideBlocks, 0);
  // One step per tick: the steps kept up with the timer.
  const QVTestRenderCall& first = loopPasses.front().front();
  const QVTestRenderCall& last = loopPasses.back().front();
  const int ticks = static_cast<int>(last.tick - first.tick);
  const int steps = static_cast<int>(last.frames - first.frames);
  EXPECT_GT(ticks, 30);
  EXPECT_LE(std::abs(steps - ticks), std::max(2, ticks / 20)) << steps << " steps in " << ticks << " ticks";

  // The recording plays back to the same end, from its snapshot, without
  // Ready/GO!.
  const QVGame played = game;
  const uint32_t presses = control.keyPresses;
  std::filesystem::copy_file(QV_DEMO_FILE, "played.qvm");
  sounds.played.clear();
  testRenderLog = {};
  game = QVRuleSet_configure(shortGame(), 99);
  control = QVControlState{};
  requestPlayback(folder.file("played.qvm"));
  run();
  EXPECT_TRUE(sameGame(game, played)) << "the playback ended elsewhere than the game";
  EXPECT_EQ(control.keyPresses, presses);
  EXPECT_EQ(control.playback, nullptr);
  EXPECT_EQ(sounds.find("ready_wav"), nullptr);
  ASSERT_FALSE(testRenderLog.calls.empty());
  EXPECT_EQ(testRenderLog.calls[0].name, "redrawScreen");
}

// A replay of a "180 seconds" game ten steps before its end, with no
// moves: the player takes over at once, the countdown voices 1 and 0, and
// the game ends at 180 seconds with the goal met.
TEST_F(PlayLoop, TheLastSecondsOfATimedGameAreCountedDown) {
  QVRuleSet timed{"timed"};
  timed.gimmick = QV_GIMMICK_TIME;
  QVGame late = QVRuleSet_start(timed, 3);
  late.frames = 10790;
  QVReplay_close(QVReplay_create("late.qvm", &late));
  game = QVRuleSet_configure(timed, 3);
  requestPlayback(folder.file("late.qvm"));
  run();
  EXPECT_EQ(game.state, QV_STATE_OVER);
  EXPECT_EQ(game.frames, 10800u);
  EXPECT_EQ(control.countdown, 0) << "the goal is not seen as met";
  std::vector<std::pair<std::string, uint32_t>> voices;
  for (const QVTestSound& sound : sounds.played) {
    if (sound.name.starts_with("count_")) voices.emplace_back(sound.name, sound.frames);
  }
  EXPECT_EQ(voices, (std::vector<std::pair<std::string, uint32_t>>{{"count_1_wav", 10791}, {"count_0_wav", 10800}}));
}

// Nothing is reset, drawn or sounded, and the request stays visible.
TEST_F(PlayLoop, AReplayThatCannotBePlayedLeavesTheGameAlone) {
  for (const QVRefusedReplay& c : QVTest_refusedReplays()) {
    SCOPED_TRACE(c.what);
    game = QVRuleSet_configure(shortGame(), 11);
    game.frames = 77;
    std::filesystem::remove("refused.qvm");
    if (!c.bytes.empty()) folder.write("refused.qvm", c.bytes);
    requestPlayback(folder.file("refused.qvm"));
    const QVGame before = game;
    testRenderLog = {};
    sounds.played.clear();
    run();
    EXPECT_EQ(game.gimmick, QV_GIMMICK_PLAYBACK);
    EXPECT_TRUE(sameGame(game, before));
    EXPECT_EQ(control.playback, nullptr);
    EXPECT_TRUE(testRenderLog.calls.empty());
    EXPECT_TRUE(sounds.played.empty());
  }
}

// After a stall of 100 ticks one step runs before the next drawing; a
// timer set back 1000 ticks neither freezes the game nor makes the loop
// spin.
TEST_F(PlayLoop, TickDriftIsDroppedEitherWay) {
  game = QVRuleSet_configure(QVRuleSet{"long"}, 5);
  int pass = 0;
  uint32_t stallFrames = 0, afterStall = 0;
  uint32_t rewindTick = 0, rewindFrames = 0, rewindPass = 0;
  uint32_t caughtUpTicks = 0, caughtUpPasses = 0;
  testRenderLog.onCall = [&](const QVTestRenderCall& call) {
    if (call.name != "beginFrame") return;
    ++pass;
    if (stallFrames == 0 && call.frames >= 20) {
      stallFrames = call.frames;
      tickCount += 100;
    } else if (stallFrames != 0 && afterStall == 0) {
      afterStall = call.frames;
    } else if (afterStall != 0 && rewindTick == 0 && call.frames >= afterStall + 20) {
      rewindFrames = call.frames;
      rewindPass = static_cast<uint32_t>(pass);
      tickCount -= 1000;
      rewindTick = tickCount.load();
    } else if (rewindTick != 0 && caughtUpTicks == 0 && call.frames >= rewindFrames + 30) {
      caughtUpTicks = tickCount.load() - rewindTick;
      caughtUpPasses = static_cast<uint32_t>(pass) - rewindPass;
      gameInput.quitRequest = 1;
    }
  };
  run();
  testRenderLog.onCall = nullptr;
  ASSERT_NE(afterStall, 0u);
  EXPECT_LE(afterStall - stallFrames, 2u) << "the stalled ticks were run in a burst";
  ASSERT_NE(caughtUpTicks, 0u) << "the game stopped after the timer was set back";
  EXPECT_LE(caughtUpTicks, 40u) << "the game waited for the timer to catch up";
  EXPECT_LE(caughtUpPasses, 8 * caughtUpTicks) << "the loop spun without resting";
}

// A close request mid-game ends the loop at once; a recording started by
// '[' during the game is closed on whole frames and plays back to the
// game as it was left.
TEST_F(PlayLoop, ClosingTheWindowEndsTheGameAndClosesTheRecording) {
  game = QVRuleSet_configure(QVRuleSet{"long"}, 5);
  {
    QVTestPlayer player(host->window,
                        {Step::wait(1600), Step::tap("bracketleft"), Step::wait(300), Step::tap("Left Left z"),
                         Step::wait(300), Step::close()});
    run();
  }
  EXPECT_EQ(gameInput.quitRequest.load(), 1);
  EXPECT_NE(game.state, QV_STATE_OVER);
  EXPECT_EQ(control.recording, nullptr) << "the recording was left open";
  const long frames = framesIn(QV_DEMO_FILE);
  ASSERT_GT(frames, 20) << "no whole frames recorded";
  EXPECT_LT(frames, static_cast<long>(game.frames));

  QVGame replayed = QVRuleSet_configure(QVRuleSet{"long"}, 1);
  QVControlState replayControl{};
  replayControl.countdown = QV_COUNTDOWN_START;
  QVReplay* replay = QVReplay_open(QV_DEMO_FILE, &replayed);
  ASSERT_NE(replay, nullptr);
  QVControlState_startPlayback(&replayControl, replay);
  for (long i = 0; i < frames; ++i) QVPlay_stepPlayer(&replayed, &replayControl, 0);
  EXPECT_TRUE(sameGame(replayed, game)) << "the recording does not reach the game's end";
  QVPlay_closeReplay(&replayControl.playback);
}

}  // namespace
