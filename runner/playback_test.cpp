// Records scripted games through the controls and plays them back from the
// file. The rules step here is a stand-in (see standInStep).
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "runner/control.h"
#include "runner/keys.h"
#include "runner/replay.h"
#include "runner/test_support.h"

namespace {

// STAND-IN for the rules step QVGame_advanceFrame: moves, turns, drops and
// locks the piece by the move alone and draws from the game's generator on
// every lock and entry, so any move played back differently shows in the
// end record. Swap in the real step once it exists.
void standInStep(QVGame* game, const QVMove* move) {
  game->events = 0;
  game->frames += 1;
  if (game->state == QV_STATE_ENTRY) {
    if (--game->timer > 0) return;
    std::rotate(game->queue.begin(), game->queue.begin() + 1, game->queue.end());
    game->queue[QV_QUEUE_LENGTH - 1] = static_cast<uint8_t>(QVGame_random(game) % 7);
    game->pieces += 1;
    game->state = QV_STATE_FALLING;
    game->x = 4;
    game->orientation = 0;
    game->y = QVRow_toFixed(18);
    game->events |= QV_EVENT_NEW_PIECE;
    return;
  }
  game->activeFrames += 1;
  if (move->flags & QV_MOVE_HOLD) {
    const int16_t held = game->holdPiece;
    game->holdPiece = game->queue[0];
    game->queue[0] = static_cast<uint8_t>(held < 0 ? QVGame_random(game) % 7 : held);
    game->events |= QV_EVENT_HOLD;
  }
  game->orientation = static_cast<uint8_t>((game->orientation + move->rotation + 4) & 3);
  game->x = static_cast<int8_t>(std::clamp(game->x + move->shift, int(game->leftWall), game->rightWall - 4));
  game->y = std::max(game->y - game->gravity - move->drop * (QV_ROW_UNIT / 8), 0);
  if (QVRow_of(game->y) <= 0 || (move->flags & QV_MOVE_LOCK)) {
    game->score += static_cast<int32_t>(QVGame_random(game) % 100) + game->x * 10 + game->orientation;
    game->lines += QVRow_of(game->y) & 1;
    game->events |= QV_EVENT_LOCK;
    game->state = QV_STATE_ENTRY;
    game->timer = static_cast<int8_t>(game->entryDelay);
  }
}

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
  std::vector<int32_t> keys(3, QV_KEY_SOFT_DROP | QV_KEY_HOLD);
  uint32_t state = 2463534242u;
  while (static_cast<int>(keys.size()) < steps) {
    state = state * 1664525u + 1013904223u;
    const int32_t word = choices[(state >> 8) % std::size(choices)];
    keys.insert(keys.end(), 1 + (state >> 24) % 4, word);
  }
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

QVGame startingGame() {
  QVGame game = QVTest_playingGame();
  game.gimmick = QV_GIMMICK_BABOO;
  game.entryDelay = 4;
  return game;
}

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
      QVControlState_buildMove(&control, &move, keys[static_cast<size_t>(i)], &game);
      standInStep(&game, &move);
    }
    QVReplay_close(control.recording);
    ASSERT_GE(control.keyPresses, QV_BABOO_KEY_LIMIT) << "the script reaches the forced drops";

    // Another player's leftovers: keys held, locks and a charged repeat.
    QVGame replayed = QVTest_playingGame();
    replayed.seed = 99;
    QVControlState player = settings();
    player.keys = QV_KEY_SOFT_DROP | QV_KEY_HOLD | QV_KEY_FAR_LEFT;
    player.lockedKeys = QV_KEY_HARD_DROP;
    player.dasCounter = -5;
    QVReplay* replay = QVReplay_open(path("demo.qvm").c_str(), &replayed);
    ASSERT_NE(replay, nullptr);
    QVControlState_startPlayback(&player, replay);
    for (int i = recordFrom; i < steps; ++i) {
      QVMove move{};
      QVControlState_buildMove(&player, &move, QV_KEY_LEFT, &replayed);
      ASSERT_NE(player.playback, nullptr) << "step " << i;
      standInStep(&replayed, &move);
    }
    EXPECT_EQ(headerOf(replayed), headerOf(game));
    if (recordFrom == 0) {
      EXPECT_EQ(player.keyPresses, control.keyPresses);
    }
    EXPECT_EQ(player.lockedKeys, QV_KEY_HARD_DROP) << "playback leaves the locks alone";
    EXPECT_EQ(player.dasCounter, -5) << "and the auto-repeat counter";

    QVMove live{};
    QVControlState_buildMove(&player, &live, QV_KEY_LEFT, &replayed);
    EXPECT_EQ(player.playback, nullptr);
    EXPECT_EQ(player.dasCounter, -6) << "the player takes over at the end of the file";
  }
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
    QVControlState_buildMove(&control, &move, word, &game);
    moves.push_back(move);
  }
  QVReplay_close(control.recording);

  QVGame replayed{};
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
  QVGame game{};
  QVControlState control = settings();
  QVReplay* replay = QVReplay_open(path("demo.qvm").c_str(), &game);
  ASSERT_NE(replay, nullptr);
  QVControlState_startPlayback(&control, replay);
  QVMove move{};
  QVControlState_buildMove(&control, &move, QV_KEY_HARD_DROP, &game);
  EXPECT_EQ(control.playback, nullptr);
  EXPECT_EQ(move.drop, QV_DROP_HARD);
  EXPECT_EQ(control.keyPresses, 1u);
}

}  // namespace
