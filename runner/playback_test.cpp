// Records scripted games through the controls and the rules step and plays
// them back from the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/ruleset_sim.h"
#include "runner/control.h"
#include "runner/keys.h"
#include "runner/replay.h"
#include "runner/test_support.h"

namespace {

// Key words as a player might hold them: runs of a few steps each, drawn
// from a fixed generator so the script is the same on every run.
std::vector<int32_t> scriptedKeys(int steps) {
  static constexpr int32_t choices[] = {
      0,
      QV_KEY_LEFT,
      QV_KEY_RIGHT,
      QV_KEY_SOFT_DROP,
      QV_KEY_SOFT_DROP | QV_KEY_LEFT,
      QV_KEY_HARD_DROP,
      QV_KEY_ROTATE_LEFT,
      QV_KEY_ROTATE_RIGHT | QV_KEY_RIGHT,
      QV_KEY_HOLD,
      QV_KEY_FAR_LEFT | QV_KEY_ALT_ROTATE_LEFT,
      QV_KEY_FAR_RIGHT,
      QV_KEY_ALT_FIRM_DROP,
      QV_KEY_ALT_HOLD | QV_KEY_ROTATE_LEFT_TWICE,
  };
  // Opens with two keys already held for three steps, so a recording from step 0 starts with keys
  // down.
  std::vector<int32_t> keys(3, QV_KEY_SOFT_DROP | QV_KEY_HOLD);
  uint32_t state = 2463534242u;
  while (static_cast<int>(keys.size()) < steps) {
    // Unsigned arithmetic wraps by definition. The low bits of such a generator repeat quickly, so
    // the word is picked from bits 8 and up and the run length from the top byte: 7 gives 1 + 7 %
    // 4 = 4 steps.
    state = state * 1664525u + 1013904223u;
    const int32_t word = choices[(state >> 8) % std::size(choices)];
    keys.insert(keys.end(), 1 + (state >> 24) % 4, word);
  }
  // The last run may overshoot by up to three steps.
  keys.resize(static_cast<size_t>(steps));
  return keys;
}

QVControlState settings() {
  QVControlState control{};
  control.dasDelay = 8;
  control.dasSpeed = 2;
  control.softDropSpeed = 2;
  control.softDropLock = QV_DROP_LOCK_ON_RELEASE;
  control.hardDropLock = QV_DROP_LOCK;
  control.initialRotation = 1;
  return control;
}

// A Baboo! game as the play loop starts it: its goal counts key presses.
QVGame startingGame() {
  QVRuleSet rules{"baboo"};
  rules.gimmick = QV_GIMMICK_BABOO;
  rules.maxEntryDelay = 4;
  return QVRuleSet_start(rules, 0x5EED);
}

// Reduces a game to the bytes a replay header stores, so two games compare equal when every stored
// field matches, whatever the other fields hold.
std::vector<uint8_t> headerOf(const QVGame& game) {
  std::vector<uint8_t> bytes(QV_REPLAY_HEADER_SIZE);
  QVReplay_encodeHeader(&QV_REPLAY_LAYOUT, &game, bytes.data());
  return bytes;
}

using PlaybackTest = QVTempDirTest;

// Plays the script while recording, then replays the file into a game and a control state that
// start out different, and compares the stored fields at the end.
TEST_F(PlaybackTest, RecordedGameEndsTheSameWhenPlayedBack) {
  constexpr int steps = 1500;
  const std::vector<int32_t> keys = scriptedKeys(steps);
  // From the start of the game, and from a recording started mid-game.
  for (int recordFrom : {0, 400}) {
    SCOPED_TRACE(recordFrom);
    QVGame game = startingGame();
    QVControlState control = settings();
    for (int i = 0; i < steps; ++i) {
      if (i == recordFrom) {
        // Created before this step's move is built, so the header holds the game as it stood
        // before the step and the step itself becomes the first frame. Starting at 400 leaves 1100
        // frames.
        control.recording = QVReplay_create(path("demo.qvm").c_str(), &game);
        ASSERT_NE(control.recording, nullptr);
      }
      QVMove move{};
      QVControlState_buildMove(&control, &move, keys[static_cast<size_t>(i)], &game);
      QVRuleSet_step(&game, move, &control.dasDelay);
    }
    // Frames go through buffered stdio, so the file has to be closed before it is opened for
    // reading.
    QVReplay_close(control.recording);
    // Guards the test itself: a script with too few presses would pass without exercising the key
    // limit.
    ASSERT_GE(control.keyPresses, QV_BABOO_KEY_LIMIT) << "the script reaches the forced drops";

    // Another player's leftovers: keys held, locks and a charged repeat.
    QVGame replayed = QVTest_playingGame();
    // Differs from the recorded seed, so a header that failed to restore it would show up.
    replayed.seed = 99;
    // The drop scoring is not recorded: playback uses the options in force.
    replayed.dropScoring = game.dropScoring;
    QVControlState player = settings();
    player.keys = QV_KEY_SOFT_DROP | QV_KEY_HOLD | QV_KEY_FAR_LEFT;
    player.lockedKeys = QV_KEY_HARD_DROP;
    player.dasCounter = -5;
    QVReplay* replay = QVReplay_open(path("demo.qvm").c_str(), &replayed);
    ASSERT_NE(replay, nullptr);
    QVControlState_startPlayback(&player, replay);
    for (int i = recordFrom; i < steps; ++i) {
      QVMove move{};
      // The live key differs from the script on purpose; if it leaked into playback, the games
      // would drift apart.
      QVControlState_buildMove(&player, &move, QV_KEY_LEFT, &replayed);
      // The loop takes exactly as many frames as were recorded, so playback must still be active
      // after the last one.
      ASSERT_NE(player.playback, nullptr) << "step " << i;
      QVRuleSet_step(&replayed, move, &player.dasDelay);
    }
    EXPECT_EQ(headerOf(replayed), headerOf(game));
    // In the mid-game case the recorder's count includes presses from the first 400 steps, which
    // the file does not hold.
    if (recordFrom == 0) {
      EXPECT_EQ(player.keyPresses, control.keyPresses);
    }
    EXPECT_EQ(player.lockedKeys, QV_KEY_HARD_DROP) << "playback leaves the locks alone";
    EXPECT_EQ(player.dasCounter, -5) << "and the auto-repeat counter";

    QVMove live{};
    // One step past the last frame: playback ends and the live key acts within the same call,
    // moving the counter from -5 to -6.
    QVControlState_buildMove(&player, &live, QV_KEY_LEFT, &replayed);
    EXPECT_EQ(player.playback, nullptr);
    EXPECT_EQ(player.dasCounter, -6) << "the player takes over at the end of the file";
  }
}

TEST_F(PlaybackTest, FramesHoldTheKeyWordsAsRead) {
  // The second word is a diagonal, and the third is 0xBFFF, every key bit except Macro G, which
  // checks that both stored bytes survive.
  const std::vector<int32_t> keys = {QV_KEY_SOFT_DROP, QV_KEY_SOFT_DROP | QV_KEY_LEFT, QV_KEY_MACRO_H | 0x3FFF};
  QVGame game = startingGame();
  QVControlState control = settings();
  control.recording = QVReplay_create(path("demo.qvm").c_str(), &game);
  ASSERT_NE(control.recording, nullptr);
  std::vector<QVMove> moves;
  for (int32_t word : keys) {
    QVMove move{};
    QVControlState_buildMove(&control, &move, word, &game);
    moves.push_back(move);
  }
  QVReplay_close(control.recording);

  QVGame replayed{};
  QVReplay* replay = QVReplay_open(path("demo.qvm").c_str(), &replayed);
  ASSERT_NE(replay, nullptr);
  for (size_t i = 0; i < keys.size(); ++i) {
    QVMove move{};
    // The frame keeps the raw key word beside the finished move, so the word must match the input
    // and the move must match what the control built.
    EXPECT_EQ(QVReplay_readFrame(replay, &move), keys[i]) << "before the diagonal filter";
    EXPECT_EQ(move.shift, moves[i].shift);
    EXPECT_EQ(move.drop, moves[i].drop);
    EXPECT_EQ(move.flags, moves[i].flags);
  }
  QVReplay_close(replay);
}

TEST_F(PlaybackTest, BareHeaderHandsOverOnTheFirstStep) {
  const QVGame recorded = startingGame();
  // Closing straight after creation leaves a valid header with no frames.
  QVReplay_close(QVReplay_create(path("demo.qvm").c_str(), &recorded));
  QVGame game{};
  QVControlState control = settings();
  QVReplay* replay = QVReplay_open(path("demo.qvm").c_str(), &game);
  ASSERT_NE(replay, nullptr);
  QVControlState_startPlayback(&control, replay);
  QVMove move{};
  QVControlState_buildMove(&control, &move, QV_KEY_HARD_DROP, &game);
  EXPECT_EQ(control.playback, nullptr);
  EXPECT_EQ(move.drop, QV_DROP_HARD);
  // The key press is counted as live input even though the step began in playback.
  EXPECT_EQ(control.keyPresses, 1u);
}

}  // namespace
