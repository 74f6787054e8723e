// Whole games driven by a deterministic stream of moves, over a spread of
// rule sets: shared by the determinism tests and the benchmarks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/entry.h"
#include "core/progression.h"
#include "core/step.h"

// Each rule set is a plain value whose defaults form the base game, and a whole game is run from
// one in three stages. QVRuleSet_all lists the sets, QVRuleSet_start turns one of them and a seed
// into a ready QVGame, and the caller then alternates QVMoveStream_next with QVRuleSet_step. The
// game's seed and the stream's state are separate inputs, so repeating a run takes the same rule
// set and the same two numbers.
struct QVRuleSet {
  std::string name;
  uint8_t width = 10;
  uint8_t height = 20;
  uint8_t enterAbove = 1;
  uint8_t speedCurve = QV_CURVE_EXPONENTIAL;
  uint8_t pieceSet = QV_PIECES_TETROMINOES;
  uint8_t randomizer = QV_RAND_BAG;
  uint8_t holdMode = QV_HOLD_EMPTY;
  uint8_t rotationSystem = QV_ROTS_SRS;
  uint8_t floorKickLimit = QV_FLOOR_KICKS_UNLIMITED;
  uint8_t lockdown = QV_LOCK_MOVE_RESET;
  uint8_t lockDelaySetting = 0;
  uint8_t deepDrop = 0;
  uint8_t clearDelaySetting = 0;
  uint8_t clearGravity = QV_GRAV_NAIVE;
  uint8_t gluing = QV_GLUE_OFF;
  uint8_t lineScoring = QV_LSCO_QV;
  // Follows the last enumerator, so appending a drop scoring mode changes the base set and those
  // copied from it.
  uint8_t dropScoring = QV_DROP_SCORING_COUNT - 1;
  uint8_t tspinMode = QV_TSPIN_3_CORNER;
  uint8_t garbage = QV_GARBAGE_OFF;
  uint8_t gimmick = QV_GIMMICK_MARATHON;
  uint8_t maxEntryDelay = 10;
};

// The base rule set and one variation of every rule that has choices.
inline std::vector<QVRuleSet> QVRuleSet_all() {
  std::vector<QVRuleSet> sets;
  const QVRuleSet base{"base"};
  sets.push_back(base);
  // Starts again from base for each value, so a set differs from it in one field at most. Values
  // run from 0 to count - 1, and the one equal to the default repeats base under another name:
  // "deep drop 0" plays as base does.
  auto vary = [&](const char* what, int count, auto apply) {
    for (int v = 0; v < count; ++v) {
      QVRuleSet set = base;
      set.name = std::string(what) + " " + std::to_string(v);
      apply(set, static_cast<uint8_t>(v));
      sets.push_back(set);
    }
  };
  vary("rotation system", QV_ROTS_COUNT, [](QVRuleSet& s, uint8_t v) { s.rotationSystem = v; });
  vary("randomizer", QV_RANDOMIZER_COUNT, [](QVRuleSet& s, uint8_t v) { s.randomizer = v; });
  vary("piece set", QV_PIECE_SET_COUNT, [](QVRuleSet& s, uint8_t v) { s.pieceSet = v; });
  vary("hold", QV_HOLD_MODE_COUNT, [](QVRuleSet& s, uint8_t v) { s.holdMode = v; });
  vary("lockdown", QV_LOCKDOWN_COUNT, [](QVRuleSet& s, uint8_t v) { s.lockdown = v; });
  vary("clear gravity", QV_CLEAR_GRAVITY_COUNT, [](QVRuleSet& s, uint8_t v) { s.clearGravity = v; });
  vary("gluing", QV_GLUING_COUNT, [](QVRuleSet& s, uint8_t v) { s.gluing = v; });
  vary("line scoring", QV_LINE_SCORING_COUNT, [](QVRuleSet& s, uint8_t v) { s.lineScoring = v; });
  vary("garbage", QV_GARBAGE_COUNT, [](QVRuleSet& s, uint8_t v) { s.garbage = v; });
  vary("gimmick", QV_GIMMICK_COUNT, [](QVRuleSet& s, uint8_t v) { s.gimmick = v; });
  vary("speed curve", QV_CURVE_COUNT, [](QVRuleSet& s, uint8_t v) { s.speedCurve = v; });
  vary("t-spin", QV_TSPIN_COUNT, [](QVRuleSet& s, uint8_t v) { s.tspinMode = v; });
  vary("deep drop", 2, [](QVRuleSet& s, uint8_t v) { s.deepDrop = v; });
  vary("enter above", 2, [](QVRuleSet& s, uint8_t v) { s.enterAbove = v; });
  // The last two sets change several rules at once, reaching combinations that the single
  // variations cannot.
  QVRuleSet narrow = base;
  narrow.name = "narrow square cascade";
  narrow.width = 4;
  narrow.height = 8;
  narrow.clearGravity = QV_GRAV_CASCADE;
  narrow.gluing = QV_GLUE_SQUARE;
  sets.push_back(narrow);
  QVRuleSet wide = base;
  wide.name = "wide sticky by colour, all pieces";
  wide.width = 12;
  wide.clearGravity = QV_GRAV_STICKY_BY_COLOR;
  wide.gluing = QV_GLUE_STICKY_BY_COLOR;
  wide.pieceSet = QV_PIECES_ALL;
  wide.lockDelaySetting = QV_LOCK_DELAY_NEVER;
  sets.push_back(wide);
  return sets;
}

// A record holding the rule set's settings, before any game.
inline QVGame QVRuleSet_configure(const QVRuleSet& set, uint32_t seed) {
  // Fields are copied by hand below, so a setting added to QVRuleSet has no effect until it is
  // copied here too.
  QVGame game{};
  game.seed = seed;
  game.wellHeight = set.height;
  game.enterAbove = set.enterAbove;
  // Centres the well; an odd spare column falls on the right. With 6 spare columns and width 10
  // the walls are 3 and 13. The width must not exceed QV_WELL_COLUMNS, or the difference turns
  // negative and wraps in the cast.
  game.leftWall = static_cast<uint8_t>((QV_WELL_COLUMNS - set.width) >> 1);
  game.rightWall = static_cast<uint8_t>(game.leftWall + set.width);
  game.speedCurve = set.speedCurve;
  game.pieceSet = set.pieceSet;
  game.randomizer = set.randomizer;
  game.holdMode = set.holdMode;
  game.rotationSystem = set.rotationSystem;
  game.floorKickLimit = set.floorKickLimit;
  game.lockdown = set.lockdown;
  game.lockDelaySetting = set.lockDelaySetting;
  game.deepDrop = set.deepDrop;
  game.clearDelaySetting = set.clearDelaySetting;
  game.clearGravity = set.clearGravity;
  game.gluing = set.gluing;
  game.lineScoring = set.lineScoring;
  game.dropScoring = set.dropScoring;
  game.tspinMode = set.tspinMode;
  game.garbage = set.garbage;
  game.gimmick = set.gimmick;
  game.maxEntryDelay = set.maxEntryDelay;
  return game;
}

// A started game, as the play loop prepares one.
inline QVGame QVRuleSet_start(const QVRuleSet& set, uint32_t seed) {
  QVGame game = QVRuleSet_configure(set, seed);
  // Both calls run on a record that already holds its settings, so configuring comes first.
  QVGame_reset(&game);
  QVGame_applyStartConditions(&game);
  return game;
}

// A stream of plausible moves: mostly shifts and turns, a drop now and
// then, sometimes a hold. Its own generator, so the game's is untouched.
struct QVMoveStream {
  // Any starting value works, zero included, because the added constant moves it on.
  uint32_t state;
};

inline QVMove QVMoveStream_next(QVMoveStream* stream) {
  stream->state = stream->state * 1664525u + 1013904223u;
  // The lowest bits of a generator modulo a power of two repeat soonest, so eight are dropped.
  // From state 0 the first call gives r = 3960563, and r % 16 = 3 shifts right.
  const uint32_t r = stream->state >> 8;
  QVMove move{};
  switch (r % 16) {
    case 0: case 1: case 2: move.shift = -1; break;
    case 3: case 4: case 5: move.shift = 1; break;
    case 6: case 7: move.rotation = 1; break;
    case 8: move.rotation = -1; break;
    case 9: move.rotation = 2; break;
    case 10: move.drop = QV_DROP_HARD; move.flags = QV_MOVE_LOCK; break;
    case 11: move.drop = 8; break;
    case 12: move.flags = QV_MOVE_HOLD; break;
    // The low four bits of r are fixed at 13 here, so the direction comes from a higher bit.
    // Twelve columns span even the widest set.
    case 13: move.shift = static_cast<int8_t>((r >> 8) % 2 ? 12 : -12); break;
    // Values 14 and 15 leave the move empty, giving steps without input.
    default: break;
  }
  return move;
}

// One step as the play loop runs it.
inline QVRedraw QVRuleSet_step(QVGame* game, const QVMove& move, uint8_t* dasDelay) {
  // Kept in a local because the operands of | have no fixed evaluation order, and the frame must
  // advance before progression is updated.
  const QVRedraw redraw = QVGame_advanceFrame(game, &move);
  return redraw | QVGame_updateProgression(game, dasDelay);
}
