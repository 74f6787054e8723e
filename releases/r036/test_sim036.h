// Release 0.36 in the rule-set simulations of core/test_ruleset_sim.h: its rule
// sets, named by its options' value texts, and its rules and ranges.
#pragma once

#include <array>
#include <vector>

#include "core/test_ruleset_sim.h"
#include "releases/r036/randomizer036.h"
#include "releases/r036/rules036.h"
#include "releases/r041/rules041.h"

// In this and the lists below, a text's index is the value handed to the rule's setter, so the
// order is part of the meaning: "Tengen" is third from zero and selects rotation system 3.
inline constexpr std::array<const char*, 7> QV_SIM_ROTATION_SYSTEMS_036 = {
    "SRS", "Sega 1988", "Arika", "Tengen", "NES", "Game Boy", "OST M4"};
// The size comes from the count constant: an extra text does not compile, but a missing one would
// leave a null pointer at the end.
inline constexpr std::array<const char*, QV_RANDOMIZER_COUNT_036> QV_SIM_RANDOMIZERS_036 = {
    "7-piece Bag", "14-piece Bag", "Move to Back", "History 6 Rolls", "Memoryless",
    "SZSZ", "6-piece Bag", "10-piece Bag", "10-piece Memoryless"};
inline constexpr std::array<const char*, QV_HOLD_MODE_COUNT> QV_SIM_HOLD_MODES_036 = {"Off", "Empty", "Random",
                                                                                       "Hold to next"};
inline constexpr std::array<const char*, QV_LINE_SCORING_COUNT> QV_SIM_LINE_SCORINGS_036 = {
    "QV", "TNT64", "Hotline", "TDS", "NES", "QV (nerfed spin)"};
// "Drill" is the highest garbage value used here, hence a size of one more than it.
inline constexpr std::array<const char*, QV_GARBAGE_DRILL + 1> QV_SIM_GARBAGES_036 = {
    "None", "Level 1", "Level 2", "Level 3", "Level 4", "Home Run Derby", "Drill"};
// These indexes are release 0.36's own gimmick numbers; the gimmick row below converts them with
// QVGimmick_from036 before storing.
inline constexpr std::array<const char*, QV_GIMMICK_COUNT_036> QV_SIM_GIMMICKS_036 = {
    "Marathon", "40 lines", "180 seconds", "Vs. w/Items", "Baboo!"};
inline constexpr std::array<const char*, QV_CURVE_COUNT> QV_SIM_SPEED_CURVES_036 = {
    "Zero", "Rhythm Zero", "Exponential", "Rhythm", "Master", "Death", "Death 300+", "NES", "Game Boy", "Game Boy Heart"};

// A row pairs an option's name and texts with the setter for its field. Most setters store the
// index as it is; squares turn any nonzero index into QV_GLUE_SQUARE.
inline constexpr std::array<QVVariedRule, 12> QV_SIM_VARIED_RULES_036 = {{
    {"rotation system", QV_SIM_ROTATION_SYSTEMS_036, [](QVRuleSet* s, uint8_t v) { s->rotationSystem = v; }},
    {"randomizer", QV_SIM_RANDOMIZERS_036, [](QVRuleSet* s, uint8_t v) { s->randomizer = v; }},
    {"hold piece", QV_SIM_HOLD_MODES_036, [](QVRuleSet* s, uint8_t v) { s->holdMode = v; }},
    {"lockdown", QV_SIM_LOCKDOWNS, [](QVRuleSet* s, uint8_t v) { s->lockdown = v; }},
    {"clear gravity", QV_SIM_CLEAR_GRAVITIES, [](QVRuleSet* s, uint8_t v) { s->clearGravity = v; }},
    {"4x4 squares", QV_SIM_OFF_ON, [](QVRuleSet* s, uint8_t v) { s->gluing = v ? QV_GLUE_SQUARE : QV_GLUE_OFF; }},
    {"scoring", QV_SIM_LINE_SCORINGS_036, [](QVRuleSet* s, uint8_t v) { s->lineScoring = v; }},
    {"garbage", QV_SIM_GARBAGES_036, [](QVRuleSet* s, uint8_t v) { s->garbage = v; }},
    {"gimmick", QV_SIM_GIMMICKS_036, [](QVRuleSet* s, uint8_t v) { s->gimmick = QVGimmick_from036(v); }},
    {"speed curve", QV_SIM_SPEED_CURVES_036, [](QVRuleSet* s, uint8_t v) { s->speedCurve = v; }},
    {"t-spin detection", QV_SIM_TSPINS, [](QVRuleSet* s, uint8_t v) { s->tspinMode = v; }},
    {"enter above ceiling", QV_SIM_OFF_ON, [](QVRuleSet* s, uint8_t v) { s->enterAbove = v; }},
}};

// The base rule set, one variation of every rule that has choices, and two
// odd wells.
inline std::vector<QVRuleSet> QVRuleSet_all036() {
  std::vector<QVRuleSet> sets;
  QVRuleSet base{"base"};
  // The randomizer is given in release 0.36's numbering, and the varied sets and the narrow well
  // start from it.
  base.randomizer = QV_RAND_036_BAG_7;
  sets.push_back(base);
  for (const QVVariedRule& rule : QV_SIM_VARIED_RULES_036) {
    // The counter is 8 bits wide, so a list must stay below 256 texts or the loop would not end.
    for (uint8_t v = 0; v < rule.values.size(); ++v) {
      // Starting again from the base keeps a set to one changed rule. The value the base already
      // holds is not skipped, so a set may differ from it in name alone.
      QVRuleSet set = base;
      set.name = QVRuleSet_ruleName(rule.option, rule.values, v);
      rule.apply(&set, v);
      sets.push_back(set);
    }
  }
  // Unlike the sets above, the two wells change several rules at once, so that their combination
  // is played too.
  QVRuleSet narrow = base;
  narrow.width = 4;
  narrow.height = 8;
  narrow.clearGravity = QV_GRAV_CASCADE;
  narrow.gluing = QV_GLUE_SQUARE;
  narrow.rotationSystem = QV_ROTS_TENGEN;
  narrow.name = "well 4x8, 4x4 squares On, clear gravity Cascade, rotation system Tengen";
  sets.push_back(narrow);
  // The height stays the base's, and the 20 in the name relies on that.
  QVRuleSet wide = base;
  wide.width = 12;
  wide.clearGravity = QV_GRAV_STICKY_BY_COLOR;
  wide.randomizer = QV_RAND_036_BAG_10;
  wide.lockDelaySetting = QV_LOCK_DELAY_NEVER;
  wide.name = "well 12x20, clear gravity Sticky by color, randomizer 10-piece Bag, lock delay Never";
  sets.push_back(wide);
  return sets;
}

inline const QVSimRelease QV_SIM_RELEASE_036 = {"0.36", &QV_RULES_036, QVGame_findInvalidField036,
                                                QV_FLOOR_KICKS_UNLIMITED_041, QVRuleSet_all036};
