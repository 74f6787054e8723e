// Whole games driven by a deterministic stream of moves, over a spread of
// rule sets: shared by the determinism tests and the benchmarks.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/entry.h"
#include "core/progression.h"
#include "core/rules045.h"
#include "core/step.h"
#include "core/validate.h"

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
  uint8_t dropScoring = QV_DROP_SCORING_COUNT - 1;
  uint8_t tspinMode = QV_TSPIN_3_CORNER;
  uint8_t garbage = QV_GARBAGE_OFF;
  uint8_t gimmick = QV_GIMMICK_MARATHON;
  uint8_t maxEntryDelay = 10;
};

// The texts the options menu shows for the values of the rules varied
// here, by enumerator, so that a rule set is named as a player knows it.
// The option texts live above core/; a test there keeps these equal to them.
using QVValueNames = std::span<const char* const>;
inline constexpr std::array<const char*, 2> QV_SIM_OFF_ON = {"Off", "On"};
inline constexpr std::array<const char*, QV_ROTS_COUNT> QV_SIM_ROTATION_SYSTEMS = {
    "SRS", "Sega 1988", "Arika", "Tengen", "NES", "Game Boy", "OST M4", "Climbing"};
inline constexpr std::array<const char*, QV_RANDOMIZER_COUNT> QV_SIM_RANDOMIZERS = {
    "Memoryless", "Bag", "Bag + 1", "Double bag", "Strict history", "History 6 rolls"};
inline constexpr std::array<const char*, QV_PIECE_SET_COUNT> QV_SIM_PIECE_SETS = {
    "Tetrominoes", "Tetrominoes no I", "S and Z only", "iCheat(tm)", "All pieces"};
inline constexpr std::array<const char*, QV_HOLD_MODE_COUNT> QV_SIM_HOLD_MODES = {
    "Off", "On, empty", "On, random", "Hold to next"};
inline constexpr std::array<const char*, QV_LOCKDOWN_COUNT> QV_SIM_LOCKDOWNS = {
    "Classic", "Entry reset", "Step reset", "Move reset"};
inline constexpr std::array<const char*, QV_CLEAR_GRAVITY_COUNT> QV_SIM_CLEAR_GRAVITIES = {
    "Naive", "Sticky", "Sticky by color", "Cascade"};
inline constexpr std::array<const char*, QV_GLUING_COUNT> QV_SIM_GLUINGS = {"Off", "Square", "Sticky", "Sticky by color"};
inline constexpr std::array<const char*, QV_LINE_SCORING_COUNT> QV_SIM_LINE_SCORINGS = {
    "QV", "Fibonacci", "Hotline", "Guideline", "8-bit", "QV (nerfed spin)"};
inline constexpr std::array<const char*, QV_GARBAGE_COUNT> QV_SIM_GARBAGES = {
    "Off", "Lv.1", "Lv.2", "Lv.3", "Lv.4", "Home Run Derby", "Drill", "Zigzag"};
inline constexpr std::array<const char*, QV_GIMMICK_COUNT> QV_SIM_GIMMICKS = {
    "Marathon", "40 lines", "180 seconds", "Drill Attack", "Vs. w/Items", "Baboo!"};
inline constexpr std::array<const char*, QV_CURVE_COUNT> QV_SIM_SPEED_CURVES = {
    "Zero", "Rhythm 0G", "Exponential", "Rhythm 20G", "Master", "Death", "Death 300+", "NES", "Game Boy", "Game Boy Heart"};
inline constexpr std::array<const char*, QV_TSPIN_COUNT> QV_SIM_TSPINS = {"Off", "Immobile", "3-corner T", "3-corner T no kick"};

// One rule's part of a rule set's name: the option's name, then its value's.
inline std::string QVRuleSet_ruleName(const char* option, QVValueNames values, uint8_t value) {
  return std::string(option) + " " + values[value];
}

// A rule tried at each of its values, named by its option's name in lower case.
struct QVVariedRule {
  const char* option;
  QVValueNames values;
  void (*apply)(QVRuleSet* set, uint8_t value);
};

inline constexpr std::array<QVVariedRule, 14> QV_SIM_VARIED_RULES = {{
    {"rotation system", QV_SIM_ROTATION_SYSTEMS, [](QVRuleSet* s, uint8_t v) { s->rotationSystem = v; }},
    {"randomizer", QV_SIM_RANDOMIZERS, [](QVRuleSet* s, uint8_t v) { s->randomizer = v; }},
    {"piece set", QV_SIM_PIECE_SETS, [](QVRuleSet* s, uint8_t v) { s->pieceSet = v; }},
    {"hold piece", QV_SIM_HOLD_MODES, [](QVRuleSet* s, uint8_t v) { s->holdMode = v; }},
    {"lockdown", QV_SIM_LOCKDOWNS, [](QVRuleSet* s, uint8_t v) { s->lockdown = v; }},
    {"clear gravity", QV_SIM_CLEAR_GRAVITIES, [](QVRuleSet* s, uint8_t v) { s->clearGravity = v; }},
    {"gluing", QV_SIM_GLUINGS, [](QVRuleSet* s, uint8_t v) { s->gluing = v; }},
    {"line scoring", QV_SIM_LINE_SCORINGS, [](QVRuleSet* s, uint8_t v) { s->lineScoring = v; }},
    {"garbage", QV_SIM_GARBAGES, [](QVRuleSet* s, uint8_t v) { s->garbage = v; }},
    {"gimmick", QV_SIM_GIMMICKS, [](QVRuleSet* s, uint8_t v) { s->gimmick = v; }},
    {"speed curve", QV_SIM_SPEED_CURVES, [](QVRuleSet* s, uint8_t v) { s->speedCurve = v; }},
    {"t-spin detection", QV_SIM_TSPINS, [](QVRuleSet* s, uint8_t v) { s->tspinMode = v; }},
    {"deep drop", QV_SIM_OFF_ON, [](QVRuleSet* s, uint8_t v) { s->deepDrop = v; }},
    {"enter above ceiling", QV_SIM_OFF_ON, [](QVRuleSet* s, uint8_t v) { s->enterAbove = v; }},
}};

// The base rule set, one variation of every rule that has choices, and two
// odd wells.
inline std::vector<QVRuleSet> QVRuleSet_all() {
  std::vector<QVRuleSet> sets;
  const QVRuleSet base{"base"};
  sets.push_back(base);
  for (const QVVariedRule& rule : QV_SIM_VARIED_RULES) {
    for (uint8_t v = 0; v < rule.values.size(); ++v) {
      QVRuleSet set = base;
      set.name = QVRuleSet_ruleName(rule.option, rule.values, v);
      rule.apply(&set, v);
      sets.push_back(set);
    }
  }
  QVRuleSet narrow = base;
  narrow.width = 4;
  narrow.height = 8;
  narrow.clearGravity = QV_GRAV_CASCADE;
  narrow.gluing = QV_GLUE_SQUARE;
  narrow.name = "well 4x8, " + QVRuleSet_ruleName("gluing", QV_SIM_GLUINGS, narrow.gluing) + ", " +
                QVRuleSet_ruleName("clear gravity", QV_SIM_CLEAR_GRAVITIES, narrow.clearGravity);
  sets.push_back(narrow);
  QVRuleSet wide = base;
  wide.width = 12;
  wide.clearGravity = QV_GRAV_STICKY_BY_COLOR;
  wide.gluing = QV_GLUE_STICKY_BY_COLOR;
  wide.pieceSet = QV_PIECES_ALL;
  wide.lockDelaySetting = QV_LOCK_DELAY_NEVER;
  wide.name = "well 12x20, " + QVRuleSet_ruleName("gluing", QV_SIM_GLUINGS, wide.gluing) + ", " +
              QVRuleSet_ruleName("clear gravity", QV_SIM_CLEAR_GRAVITIES, wide.clearGravity) + ", " +
              QVRuleSet_ruleName("piece set", QV_SIM_PIECE_SETS, wide.pieceSet) + ", lock delay Unlimited";
  sets.push_back(wide);
  return sets;
}

// A record holding the rule set's settings, before any game.
inline QVGame QVRuleSet_configure(const QVRuleSet& set, uint32_t seed) {
  QVGame game{};
  game.seed = seed;
  game.wellHeight = set.height;
  game.enterAbove = set.enterAbove;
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

// A started game, as the play loop prepares one, under a release's rules.
inline QVGame QVRuleSet_startWith(const QVRules* rules, const QVRuleSet& set, uint32_t seed) {
  QVGame game = QVRuleSet_configure(set, seed);
  QVGame_resetWith(rules, &game);
  QVGame_applyStartConditionsWith(rules, &game);
  return game;
}
inline QVGame QVRuleSet_start(const QVRuleSet& set, uint32_t seed) { return QVRuleSet_startWith(&QV_RULES, set, seed); }

// What the simulations need of a release: its rules, the ranges its
// records must keep, and how its options store "Unlimited" floor kicks.
// Its rule sets are those its options can make.
struct QVSimRelease {
  const char* name;
  const QVRules* rules;
  const char* (*findInvalidField)(const QVGame* game);
  uint8_t unlimitedFloorKicks;
  std::vector<QVRuleSet> (*ruleSets)();
};
inline const QVSimRelease QV_SIM_RELEASE_045 = {"0.45", &QV_RULES, QVGame_findInvalidField, QV_FLOOR_KICKS_UNLIMITED,
                                                QVRuleSet_all};

// A rule set's started game under a release, its unlimited floor kicks
// in the release's form.
inline QVGame QVRuleSet_startFor(const QVSimRelease& release, QVRuleSet set, uint32_t seed) {
  if (set.floorKickLimit == QV_FLOOR_KICKS_UNLIMITED) set.floorKickLimit = release.unlimitedFloorKicks;
  return QVRuleSet_startWith(release.rules, set, seed);
}

// A stream of plausible moves: mostly shifts and turns, a drop now and
// then, sometimes a hold. Its own generator, so the game's is untouched.
struct QVMoveStream {
  uint32_t state;
};

inline QVMove QVMoveStream_next(QVMoveStream* stream) {
  stream->state = stream->state * 1664525u + 1013904223u;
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
    case 13: move.shift = static_cast<int8_t>((r >> 8) % 2 ? 12 : -12); break;
    default: break;
  }
  return move;
}

// One step as the play loop runs it, under a release's rules. The stream
// presses no keys, so the count of presses stays 0.
inline QVRedraw QVRuleSet_stepWith(const QVRules* rules, QVGame* game, const QVMove& move, uint8_t* dasDelay) {
  const QVRedraw redraw = QVGame_advanceFrameWith(rules, game, &move);
  return redraw | QVGame_updateProgressionWith(rules, game, dasDelay, 0);
}
inline QVRedraw QVRuleSet_step(QVGame* game, const QVMove& move, uint8_t* dasDelay) {
  return QVRuleSet_stepWith(&QV_RULES, game, move, dasDelay);
}
