// A deterministic player for recorded games. It presses keys, so its games
// go through the real controls: for each piece it picks a place by a plain
// look at the stack, turns and shifts the piece there and drops it. Now and
// then a piece is played erratically by the rule-set helper's move stream
// turned into keys, so the games end and reach more of the controls; habits
// (holds, soft drops, macro keys, turns held through entry) come from the
// same stream.
#pragma once

#include <array>
#include <cstdint>

#include "core/test_ruleset_sim.h"
#include "runner/control.h"
#include "runner/keys.h"

struct QVKeyBotHabits {
  uint32_t seed;
  uint8_t erraticEvery;  // 1 in this many pieces is played erratically (0: none)
  uint8_t holdEvery;     // 1 in this many pieces is held first (0: never)
  uint8_t softEvery;     // 1 in this many pieces is soft-dropped (0: never)
  uint8_t tapShifts;     // shift by single presses instead of auto-repeat
};

struct QVKeyBot {
  QVKeyBotHabits habits;
  QVMoveStream stream;
  bool planned = false;
  bool erratic = false;
  bool hold = false;
  bool soft = false;
  bool turnAtEntry = false;  // hold a turn through the next entry
  int targetX = 0;
  int targetOrientation = 0;
  int stepsOnPiece = 0;
  int32_t lastWord = 0;
};

inline QVKeyBot QVKeyBot_make(const QVKeyBotHabits& habits) {
  QVKeyBot bot{};
  bot.habits = habits;
  bot.stream = {habits.seed};
  return bot;
}

// A number from the bot's stream, for its choices.
inline uint32_t QVKeyBot_roll(QVKeyBot* bot) {
  QVMoveStream_next(&bot->stream);
  return bot->stream.state >> 8;
}

inline bool QVKeyBot_chance(QVKeyBot* bot, uint8_t every) { return every != 0 && QVKeyBot_roll(bot) % every == 0; }

using QVKeyBotWell = std::array<std::array<bool, QV_WELL_COLUMNS>, QV_WELL_ROWS>;

// Blocks of the well once the piece lies at (x, row, orientation), with the
// full rows taken out; returns how many rows were full.
inline int QVKeyBot_settle(const QVGame& game, int x, int row, int orientation, QVKeyBotWell* well) {
  for (int r = 0; r < QV_WELL_ROWS; ++r) {
    for (int c = 0; c < QV_WELL_COLUMNS; ++c) (*well)[r][c] = QVGame_isOccupied(&game, c, r) != 0;
  }
  QVBlocks blocks{};
  QVGame_getPieceBlocks(&blocks, &game, game.queue[0], x, row, orientation);
  for (const QVBlock& block : blocks) {
    if (block.cell != 0 && block.row >= 0 && block.row < QV_WELL_ROWS) (*well)[block.row][block.column] = true;
  }
  int full = 0;
  for (int r = 0; r < QV_WELL_ROWS; ++r) {
    bool rowFull = true;
    for (int c = game.leftWall; c < game.rightWall; ++c) rowFull = rowFull && (*well)[r][c];
    if (!rowFull) {
      (*well)[r - full] = (*well)[r];
    } else {
      ++full;
    }
  }
  for (int r = QV_WELL_ROWS - full; r < QV_WELL_ROWS; ++r) (*well)[r].fill(false);
  return full;
}

// How good the place is: lines count for it; height, holes and a ragged
// top against it.
inline int QVKeyBot_rate(const QVGame& game, int x, int row, int orientation) {
  QVKeyBotWell well{};
  const int lines = QVKeyBot_settle(game, x, row, orientation, &well);
  int heights = 0, holes = 0, bumps = 0, previous = -1, tallest = 0;
  for (int c = game.leftWall; c < game.rightWall; ++c) {
    int height = 0;
    for (int r = QV_WELL_ROWS - 1; r >= 0 && height == 0; --r) height = well[r][c] ? r + 1 : 0;
    for (int r = 0; r < height; ++r) holes += well[r][c] ? 0 : 1;
    heights += height;
    tallest = height > tallest ? height : tallest;
    if (previous >= 0) bumps += height > previous ? height - previous : previous - height;
    previous = height;
  }
  const int overTop = tallest > game.wellHeight - 2 ? 1000 : 0;
  return 76 * lines - 51 * heights - 36 * holes - 18 * bumps - overTop;
}

// Picks the best place the piece can fall to from where it is.
inline void QVKeyBot_plan(QVKeyBot* bot, const QVGame& game) {
  const int boxRow = QVRow_of(game.y);
  int best = INT32_MIN;
  bot->targetX = game.x;
  bot->targetOrientation = game.orientation;
  for (int orientation = 0; orientation < 4; ++orientation) {
    for (int x = game.leftWall - 3; x < game.rightWall; ++x) {
      if (QVGame_collides(&game, x, boxRow, orientation)) continue;
      int row = boxRow;
      while (row > -4 && !QVGame_collides(&game, x, row - 1, orientation)) --row;
      const int rating = QVKeyBot_rate(game, x, row, orientation);
      if (rating > best) {
        best = rating;
        bot->targetX = x;
        bot->targetOrientation = orientation;
      }
    }
  }
}

// The erratic player: the move stream's next move pressed as keys.
inline int32_t QVKeyBot_erraticKeys(QVKeyBot* bot) {
  const QVMove move = QVMoveStream_next(&bot->stream);
  int32_t word = 0;
  if (move.shift == -1) word |= QV_KEY_LEFT;
  if (move.shift == 1) word |= QV_KEY_RIGHT;
  if (move.shift < -1) word |= QV_KEY_FAR_LEFT;
  if (move.shift > 1) word |= QV_KEY_FAR_RIGHT;
  if (move.rotation == 1) word |= QV_KEY_ROTATE_RIGHT;
  if (move.rotation == -1) word |= QV_KEY_ALT_ROTATE_LEFT;
  if (move.rotation == 2) word |= QV_KEY_ROTATE_LEFT_TWICE;
  if (move.drop == QV_DROP_HARD) word |= QV_KEY_HARD_DROP;
  if (move.drop == 8) word |= QV_KEY_ALT_FIRM_DROP;
  if (move.flags & QV_MOVE_HOLD) word |= QV_KEY_HOLD;
  return word;
}

// A key that acts on a fresh press: pressed, or let go first when it is
// still down from the last step.
inline int32_t QVKeyBot_tap(const QVKeyBot& bot, int32_t key) { return (bot.lastWord & key) ? 0 : key; }

// What the planned player presses on a piece in play.
inline int32_t QVKeyBot_plannedKeys(QVKeyBot* bot, const QVGame& game, const QVControlState& control) {
  if (bot->hold && !game.holdUsed && game.holdMode != QV_HOLD_OFF) {
    return QVKeyBot_tap(*bot, (bot->stepsOnPiece & 1) ? QV_KEY_ALT_HOLD : QV_KEY_HOLD);
  }
  const int turns = (bot->targetOrientation - game.orientation) & 3;
  if (turns != 0 && bot->stepsOnPiece < 40) {
    const int32_t key = turns == 1 ? QV_KEY_ROTATE_RIGHT : turns == 3 ? QV_KEY_ROTATE_LEFT : QV_KEY_ROTATE_LEFT_TWICE;
    return QVKeyBot_tap(*bot, key);
  }
  if (game.x != bot->targetX && bot->stepsOnPiece < 50) {
    const int32_t side = game.x > bot->targetX ? QV_KEY_LEFT : QV_KEY_RIGHT;
    const int distance = game.x > bot->targetX ? game.x - bot->targetX : bot->targetX - game.x;
    const int beyond = side == QV_KEY_LEFT ? bot->targetX - 1 : bot->targetX + 1;
    // A place against a wall or the stack: a far key gets there in one press.
    if (distance > 2 && QVGame_collides(&game, beyond, QVRow_of(game.y), game.orientation)) {
      return QVKeyBot_tap(*bot, side == QV_KEY_LEFT ? QV_KEY_FAR_LEFT : QV_KEY_FAR_RIGHT);
    }
    // Held, the key moves once, waits out the delay and then repeats;
    // tapped, it moves every other step. Whichever gets there first.
    const int held = 1 + control.dasDelay + (distance - 2) * control.dasSpeed;
    const bool tap = bot->habits.tapShifts || control.dasSpeed == 0 || held >= 2 * distance - 1;
    return tap ? QVKeyBot_tap(*bot, side) : side;
  }
  if (bot->soft && game.state == QV_STATE_FALLING) return QV_KEY_SOFT_DROP;
  if (bot->soft && (bot->lastWord & QV_KEY_SOFT_DROP)) return 0;  // let go: a lock on release
  return QVKeyBot_tap(*bot, QV_KEY_HARD_DROP);
}

inline void QVKeyBot_startPiece(QVKeyBot* bot, const QVGame& game) {
  bot->planned = true;
  bot->stepsOnPiece = 0;
  bot->erratic = QVKeyBot_chance(bot, bot->habits.erraticEvery);
  bot->hold = !game.holdUsed && QVKeyBot_chance(bot, bot->habits.holdEvery);
  bot->soft = QVKeyBot_chance(bot, bot->habits.softEvery);
  bot->turnAtEntry = QVKeyBot_chance(bot, 5);
  QVKeyBot_plan(bot, game);
}

// The key word of this step, from the game as the last step left it.
inline int32_t QVKeyBot_keys(QVKeyBot* bot, const QVGame& game, const QVControlState& control) {
  if (game.events & (QV_EVENT_NEW_PIECE | QV_EVENT_HOLD)) bot->planned = false;
  int32_t word = 0;
  if (game.state == QV_STATE_FALLING || game.state == QV_STATE_LANDED) {
    if (!bot->planned) QVKeyBot_startPiece(bot, game);
    bot->stepsOnPiece += 1;
    word = bot->erratic ? QVKeyBot_erraticKeys(bot) : QVKeyBot_plannedKeys(bot, game, control);
  } else if (bot->turnAtEntry) {
    word = QV_KEY_ROTATE_RIGHT;  // an initial rotation when the player has it on
  }
  bot->lastWord = word;
  return word;
}
