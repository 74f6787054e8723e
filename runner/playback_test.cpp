// Records scripted games through the player's move of each step (the
// controls, the recording) and the rules step, and plays them back from the
// file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/message.h"

#include "core/test_ruleset_sim.h"
#include "runner/control.h"
#include "runner/keys.h"
#include "runner/play_step.h"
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
        control.recording = QVReplay_create(path("demo.qvm").c_str(), &game);
        ASSERT_NE(control.recording, nullptr);
      }
      QVMove move{};
      QVPlay_moveOfStep(&control, &move, keys[static_cast<size_t>(i)], &game);
      QVRuleSet_step(&game, move, &control.dasDelay);
    }
    QVReplay_close(control.recording);
    ASSERT_GE(control.keyPresses, QV_BABOO_KEY_LIMIT) << "the script reaches the forced drops";

    // Another player's leftovers: keys held, locks and a charged repeat.
    QVGame replayed = QVTest_playingGame();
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
      QVPlay_moveOfStep(&player, &move, QV_KEY_LEFT, &replayed);
      ASSERT_NE(player.playback, nullptr) << "step " << i;
      QVRuleSet_step(&replayed, move, &player.dasDelay);
    }
    EXPECT_EQ(headerOf(replayed), headerOf(game));
    if (recordFrom == 0) {
      EXPECT_EQ(player.keyPresses, control.keyPresses);
    }
    EXPECT_EQ(player.lockedKeys, QV_KEY_HARD_DROP) << "playback leaves the locks alone";
    EXPECT_EQ(player.dasCounter, -5) << "and the auto-repeat counter";

    QVMove live{};
    QVPlay_moveOfStep(&player, &live, QV_KEY_LEFT, &replayed);
    EXPECT_EQ(player.playback, nullptr);
    EXPECT_EQ(player.dasCounter, -6) << "the player takes over at the end of the file";
  }
}

// Runs the keys through the controls and the rules, recording from step
// recordFrom on (none when negative).
void play(QVGame* game, QVControlState* control, const std::vector<int32_t>& keys, int recordFrom,
          const std::string& file) {
  for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
    if (i == recordFrom) {
      control->recording = QVReplay_create(file.c_str(), game);
      ASSERT_NE(control->recording, nullptr);
    }
    QVMove move{};
    QVPlay_moveOfStep(control, &move, keys[static_cast<size_t>(i)], game);
    QVRuleSet_step(game, move, &control->dasDelay);
  }
  QVReplay_close(control->recording);
  control->recording = nullptr;
}

// Steps in the file behind its header.
int stepsIn(const std::string& file) {
  const size_t size = QVTest_readFile(file).size();
  EXPECT_GE(size, QV_REPLAY_HEADER_SIZE);
  EXPECT_EQ((size - QV_REPLAY_HEADER_SIZE) % QV_REPLAY_FRAME_SIZE, 0u) << "whole frames";
  return static_cast<int>((size - QV_REPLAY_HEADER_SIZE) / QV_REPLAY_FRAME_SIZE);
}

// Plays the whole file back into the record.
void playBack(QVGame* game, const std::string& file) {
  QVControlState player = settings();
  QVReplay* replay = QVReplay_open(file.c_str(), game);
  ASSERT_NE(replay, nullptr);
  QVControlState_startPlayback(&player, replay);
  while (player.playback) {
    QVMove move{};
    QVPlay_moveOfStep(&player, &move, 0, game);
    if (player.playback) QVRuleSet_step(game, move, &player.dasDelay);
  }
}

// Square gluing with naive clear gravity: a T turned in place into its
// slot clears two rows as a T-spin, so the clear lets every column fall on
// its own; a hold while it runs resets the T-spin flag.
QVGame tSpinGame() {
  QVRuleSet rules{"square t-spin"};
  rules.gluing = QV_GLUE_SQUARE;
  rules.clearGravity = QV_GRAV_NAIVE;
  rules.speedCurve = QV_CURVE_ZERO;
  rules.lockDelaySetting = QV_LOCK_DELAY_NEVER;
  rules.clearDelaySetting = 6;
  rules.maxEntryDelay = 3;
  QVGame game = QVRuleSet_start(rules, 0xC1EA);
  uint8_t dasDelay = 8;
  while (game.state != QV_STATE_FALLING) QVRuleSet_step(&game, QVMove{}, &dasDelay);
  // Rows from row 4 down to row 0; the T's slot under the overhang in row 2.
  const std::vector<std::string> rows = {"......#...", "........#.", "...#..##..", "###...####", "####.#####"};
  for (size_t i = 0; i < rows.size(); ++i) {
    for (size_t c = 0; c < rows[i].size(); ++c) {
      if (rows[i][c] == '#') game.cells[rows.size() - 1 - i][game.leftWall + c] = QV_COLOR_GARBAGE << 4;
    }
  }
  game.queue[0] = QV_PIECE_T;
  game.x = static_cast<int8_t>(game.leftWall + 3);
  game.y = QVRow_toFixed(10);
  game.orientation = 1;
  game.events = 0;
  QVGame_updateLandingRow(&game);
  return game;
}

TEST_F(PlaybackTest, RecordingBegunAnywhereInAClearPlaysBackToTheSameGame) {
  // Drop the T, turn it into the slot, lock it; hold during the clear; then
  // drop and lock the pieces that follow.
  std::vector<int32_t> keys = {QV_KEY_HARD_DROP, 0, QV_KEY_ROTATE_RIGHT, 0, QV_KEY_HARD_DROP,
                               0,                0, 0,                   0, 0,                QV_KEY_HOLD};
  keys.resize(30, 0);
  for (int piece = 0; piece < 12; ++piece) {
    keys.insert(keys.end(), {QV_KEY_LEFT, QV_KEY_HARD_DROP, 0, QV_KEY_HARD_DROP});
    keys.insert(keys.end(), 6, 0);
  }
  const std::string file = path("demo.qvm");
  QVControlState control = settings();
  control.hardDropLock = QV_DROP_SLIDE;  // the first drop lands the T without locking it

  // The game as played, noting the steps of the clear.
  QVGame original = tSpinGame();
  int lockStep = -1, holdStep = -1, clearEnd = -1;
  uint8_t tSpin = 0;
  {
    QVGame game = original;
    QVControlState live = control;
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
      QVMove move{};
      QVPlay_moveOfStep(&live, &move, keys[static_cast<size_t>(i)], &game);
      const bool clearing = game.state == QV_STATE_CLEARING;
      QVRuleSet_step(&game, move, &live.dasDelay);
      if (lockStep < 0 && (game.events & QV_EVENT_LOCK)) {
        lockStep = i;
        tSpin = game.lastRotation;
      }
      if (clearing && (game.events & QV_EVENT_HOLD)) holdStep = i;
      if (clearing && game.state != QV_STATE_CLEARING && clearEnd < 0) clearEnd = i;
    }
    original = game;
  }
  ASSERT_NE(tSpin, 0) << "the T locked as a T-spin";
  ASSERT_GT(holdStep, lockStep) << "the hold came during the clear";
  ASSERT_GT(clearEnd, holdStep);

  for (int from = lockStep; from <= clearEnd + 1; ++from) {
    SCOPED_TRACE(from);
    QVGame game = tSpinGame();
    QVControlState recorder = control;
    QVMessageCapture capture;
    play(&game, &recorder, keys, from, file);
    ASSERT_TRUE(game == original) << "recording does not change the game";
    EXPECT_TRUE(capture.messages.empty());

    // From the hold to the end of the clear the snapshot cannot say how the
    // clear goes on: the file starts with the step after the clear.
    const int first = static_cast<int>(keys.size()) - stepsIn(file);
    EXPECT_EQ(first, from > holdStep && from <= clearEnd ? clearEnd + 1 : from);

    QVGame replayed = QVRuleSet_start(QVRuleSet{"another game"}, 99);
    replayed.dropScoring = original.dropScoring;
    playBack(&replayed, file);
    EXPECT_TRUE(replayed == original) << "recorded from step " << from << ", the file from step " << first;
    EXPECT_EQ(headerOf(replayed), headerOf(original));
  }
}

TEST_F(PlaybackTest, FullFileCutsTheRecordingAtAWholeStep) {
  constexpr int steps = 600;
  const std::vector<int32_t> keys = scriptedKeys(steps);
  QVGame game = startingGame();
  QVControlState control = settings();
  play(&game, &control, keys, 0, path("whole.qvm"));
  const std::vector<uint8_t> whole = QVTest_readFile(path("whole.qvm"));

  constexpr size_t kept = 250;
  QVMessageCapture capture;
  game = startingGame();
  control = settings();
  {
    QVFileSizeLimit limit(QV_REPLAY_HEADER_SIZE + kept * QV_REPLAY_FRAME_SIZE + 3);
    ASSERT_TRUE(limit.active);
    control.recording = QVReplay_create(path("demo.qvm").c_str(), &game);
    ASSERT_NE(control.recording, nullptr);
    for (int i = 0; i < steps; ++i) {
      QVMove move{};
      QVPlay_moveOfStep(&control, &move, keys[static_cast<size_t>(i)], &game);
      QVRuleSet_step(&game, move, &control.dasDelay);
      EXPECT_EQ(control.recording != nullptr, i < static_cast<int>(kept)) << "step " << i;
    }
  }
  EXPECT_EQ(capture.messages, std::vector<std::string>{"Recording stopped after 250 steps: File too large\n"});
  EXPECT_EQ(QVTest_readFile(path("demo.qvm")),
            std::vector<uint8_t>(whole.begin(), whole.begin() + QV_REPLAY_HEADER_SIZE + kept * QV_REPLAY_FRAME_SIZE));
}

TEST_F(PlaybackTest, FramesHoldTheKeyWordsAsRead) {
  const std::vector<int32_t> keys = {QV_KEY_SOFT_DROP, QV_KEY_SOFT_DROP | QV_KEY_LEFT, QV_KEY_MACRO_H | 0x3FFF};
  QVGame game = startingGame();
  QVControlState control = settings();
  control.recording = QVReplay_create(path("demo.qvm").c_str(), &game);
  ASSERT_NE(control.recording, nullptr);
  std::vector<QVMove> moves;
  for (int32_t word : keys) {
    QVMove move{};
    QVPlay_moveOfStep(&control, &move, word, &game);
    moves.push_back(move);
  }
  QVReplay_close(control.recording);

  QVGame replayed = QVTest_playingGame();
  QVReplay* replay = QVReplay_open(path("demo.qvm").c_str(), &replayed);
  ASSERT_NE(replay, nullptr);
  for (size_t i = 0; i < keys.size(); ++i) {
    QVMove move{};
    EXPECT_EQ(QVReplay_readFrame(replay, &move), keys[i]) << "before the diagonal filter";
    EXPECT_EQ(move.shift, moves[i].shift);
    EXPECT_EQ(move.drop, moves[i].drop);
    EXPECT_EQ(move.flags, moves[i].flags);
  }
  QVReplay_close(replay);
}

TEST_F(PlaybackTest, BareHeaderHandsOverOnTheFirstStep) {
  const QVGame recorded = startingGame();
  QVReplay_close(QVReplay_create(path("demo.qvm").c_str(), &recorded));
  QVGame game = QVTest_playingGame();
  QVControlState control = settings();
  QVReplay* replay = QVReplay_open(path("demo.qvm").c_str(), &game);
  ASSERT_NE(replay, nullptr);
  QVControlState_startPlayback(&control, replay);
  QVMove move{};
  QVPlay_moveOfStep(&control, &move, QV_KEY_HARD_DROP, &game);
  EXPECT_EQ(control.playback, nullptr);
  EXPECT_EQ(move.drop, QV_DROP_HARD);
  EXPECT_EQ(control.keyPresses, 1u);
}

}  // namespace
