/*
 * Checks the presets against a second copy of their values written as option codes and plain
 * numbers, then checks how they act on a player. The table tests compare names, order and values,
 * and what a fill leaves in scenarioOptions. The player tests apply a set of player options first
 * and lay the preset over them with play(), or make the overlay by hand. scenarioOptions is
 * global, so each test that uses it clears it first.
 */
#include "options/scenario.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "options/apply.h"
#include "options/test_wired_player.h"
#include "runner/control.h"

namespace {

struct Preset {
  const char* name;
  std::vector<std::pair<const char*, int>> pairs;  // by code, in stored order
};

// The -1 under hold is a placeholder, the only negative value, which death() replaces with the
// preset's own hold mode.
const std::vector<std::pair<const char*, int>> DEATH_RULES = {
    {"pfw", 10}, {"pfh", 20}, {"vzsp", 0}, {"are", 30}, {"piec", 0}, {"rand", 5}, {"hold", -1}, {"rots", 2},
    {"upkl", 0}, {"lock", 2}, {"sldt", 30}, {"deep", 0}, {"clrd", 0}, {"grav", 0}, {"glue", 2}, {"garb", 0},
    {"dasd", 16}, {"dass", 1}, {"idas", 0}, {"irs", 1}, {"next", 1}};

// Builds the expected list in stored order: head, shared rules, tail. For T.A. Death the two head
// pairs and 21 rules give 23, with hold set to 0.
std::vector<std::pair<const char*, int>> death(std::vector<std::pair<const char*, int>> head, int hold,
                                               std::vector<std::pair<const char*, int>> tail = {}) {
  for (auto pair : DEATH_RULES) head.push_back(pair.second < 0 ? std::make_pair(pair.first, hold) : pair);
  head.insert(head.end(), tail.begin(), tail.end());
  return head;
}

// Plain numbers stand here instead of the enum names, so a renumbered enum shows up as a failure.
const std::vector<Preset> PRESETS = {
    {"Guideline",
     {{"pfw", 10}, {"pfh", 20}, {"are", 0}, {"piec", 0}, {"rand", 1}, {"hold", 1}, {"rots", 0}, {"upkl", 6},
      {"lock", 3}, {"sldt", 30}, {"deep", 0}, {"clrd", 30}, {"grav", 0}, {"glue", 0}, {"lsco", 3}, {"dsco", 3},
      {"tspn", 2}}},
    {"Classic",
     {{"gimm", 0}, {"pfw", 10}, {"pfh", 20}, {"vzsp", 0}, {"are", 10}, {"spdc", 7}, {"piec", 0}, {"rand", 0},
      {"hold", 0}, {"rots", 4}, {"upkl", 0}, {"lock", 0}, {"sldt", 0}, {"deep", 0}, {"clrd", 30}, {"grav", 0},
      {"glue", 0}, {"lsco", 4}, {"dsco", 1}, {"garb", 0}, {"dasd", 15}, {"dass", 6}, {"sfds", 2}, {"idas", 1},
      {"irs", 0}, {"next", 1}}},
    {"Master",
     {{"gimm", 0}, {"pfw", 10}, {"pfh", 20}, {"vzsp", 0}, {"spdc", 4}, {"are", 30}, {"piec", 0}, {"rand", 5},
      {"hold", 0}, {"rots", 2}, {"upkl", 0}, {"lock", 2}, {"sldt", 30}, {"deep", 0}, {"clrd", 0}, {"grav", 0},
      {"glue", 2}, {"garb", 0}, {"dasd", 16}, {"dass", 1}, {"idas", 0}, {"irs", 1}, {"sfds", 1}, {"sfdl", 1},
      {"hrdl", 0}, {"next", 1}}},
    {"T.A. Death", death({{"gimm", 0}, {"spdc", 5}}, 0)},
    {"Square",
     {{"gimm", 0}, {"pfw", 10}, {"pfh", 20}, {"vzsp", 1}, {"are", 30}, {"spdc", 2}, {"piec", 0}, {"rand", 0},
      {"hold", 2}, {"rots", 0}, {"upkl", 6}, {"lock", 2}, {"sldt", 30}, {"deep", 0}, {"clrd", 40}, {"grav", 0},
      {"glue", 1}, {"lsco", 1}, {"dsco", 0}, {"tspn", 1}, {"garb", 0}, {"dasd", 11}, {"dass", 5}, {"sfds", 2},
      {"sfdl", 0}, {"hrdl", 0}, {"idas", 0}, {"irs", 0}, {"next", 3}}},
    {"[VK] 40 Lines", {{"gimm", 1}, {"pfw", 10}, {"piec", 0}, {"deep", 0}, {"grav", 0}, {"garb", 0}}},
    {"[VK] 180 Seconds",
     {{"gimm", 2}, {"pfw", 10}, {"piec", 0}, {"hold", 1}, {"deep", 0}, {"grav", 0}, {"glue", 0}, {"lsco", 0},
      {"dsco", 0}, {"tspn", 0}, {"garb", 0}}},
    {"[VK] Death 300", death({{"gimm", 2}, {"spdc", 6}}, 1)},
    {"[VK] M-Roll", death({{"gimm", 1}, {"spdc", 6}}, 1, {{"invs", 1}})},
    {"[VK] Cascade", {{"gimm", 1}, {"pfw", 10}, {"piec", 0}, {"hold", 1}, {"grav", 3}, {"garb", 0}}},
    {"[VK] Baboo!",
     {{"gimm", 5}, {"pfw", 10}, {"piec", 0}, {"spdc", 0}, {"deep", 0}, {"grav", 0}, {"glue", 0}, {"lsco", 0},
      {"dsco", 0}, {"tspn", 2}, {"garb", 0}}},
};

TEST(ScenarioPresets, MatchThePresetTable) {
  // Both lists are indexed by i below, so a difference in count has to end the test here.
  ASSERT_EQ(scenarioCount, PRESETS.size());
  EXPECT_EQ(scenarios, QV_SCENARIOS.data());
  for (uint32_t i = 0; i < scenarioCount; ++i) {
    const QVScenario& scenario = scenarios[i];
    EXPECT_STREQ(scenario.name, PRESETS[i].name);
    EXPECT_LT(std::strlen(scenario.name), 32u);
    ASSERT_EQ(scenario.pairs.size(), PRESETS[i].pairs.size()) << scenario.name;
    for (size_t p = 0; p < scenario.pairs.size(); ++p) {
      // The row comes from the option's code and not from the QV_OPT constants, so a constant that
      // names the wrong row is caught.
      int row = QVOptions_findRow(QVFourCC_make(PRESETS[i].pairs[p].first));
      EXPECT_EQ(scenario.pairs[p].option, row) << scenario.name << " pair " << p;
      EXPECT_EQ(scenario.pairs[p].value, PRESETS[i].pairs[p].second) << scenario.name << " pair " << p;
      EXPECT_LT(scenario.pairs[p].option, QV_RULE_OPTION_COUNT);
      EXPECT_TRUE(QVOptionDef_inRange(QV_OPTION_DEFS[scenario.pairs[p].option], scenario.pairs[p].value));
    }
  }
}

TEST(ScenarioPresets, FillSetsOnlyListedRows) {
  for (uint32_t i = 0; i < scenarioCount; ++i) {
    // Without this, rows set by the preset before would still be there and look like rows of this
    // one.
    QVScenario_clearOptions();
    QVScenario_fillOptions(i);
    std::array<int, QV_RULE_OPTION_COUNT> expected;
    expected.fill(QV_OPTION_UNCHANGED);
    for (auto [code, value] : PRESETS[i].pairs) expected[QVOptions_findRow(QVFourCC_make(code))] = value;
    for (uint32_t row = 0; row < QV_RULE_OPTION_COUNT; ++row) {
      EXPECT_EQ(scenarioOptions[row], expected[row]) << PRESETS[i].name << " row " << row;
    }
  }
}

TEST(ScenarioPresets, IndexesThatNameNoPresetChangeNothing) {
  // The menu's -2 and -1 turn into the largest uint32_t values, far above the count of 11.
  for (uint32_t index : {scenarioCount, 12u, uint32_t(QV_PLAY_CUSTOM), uint32_t(QV_PLAY_BACK)}) {
    QVScenario_clearOptions();
    QVScenario_fillOptions(index);
    for (uint8_t value : scenarioOptions) EXPECT_EQ(value, QV_OPTION_UNCHANGED) << index;
  }
}

using Player = QVTestWiredPlayer;

// The player's options, then the preset over them, as main starts a game.
Player play(uint32_t preset, QVOptions options) {
  Player player;
  // The overlay skips unchanged rows, so the full set must already be in place.
  QVOptions_applyAll(&player.view, &options);
  QVScenario_clearOptions();
  QVScenario_fillOptions(preset);
  QVScenario_applyOptions(&player.view);
  return player;
}

QVOptions playerOptions() {
  QVOptions options = QV_DEFAULT_OPTIONS;
  QVOptions_setDefaults(&options);
  // Choices that the tests can recognise later: this rotation system and speed curve appear in no
  // preset, and the delay of 5 is below the speed of 6 used further down.
  options[QV_OPT_ROTS] = QV_ROTS_TENGEN;
  options[QV_OPT_SPDC] = QV_CURVE_GAME_BOY;
  options[QV_OPT_DASD] = 5;
  options[QV_OPT_DASS] = 2;
  return options;
}

TEST(ScenarioPresets, ForcedValuesOverThePlayersOwn) {
  Player baboo = play(10, playerOptions());
  EXPECT_EQ(baboo.game.gimmick, QV_GIMMICK_BABOO);
  EXPECT_EQ(baboo.game.speedCurve, QV_CURVE_ZERO);
  EXPECT_EQ(baboo.game.rotationSystem, QV_ROTS_TENGEN);  // not listed: the player's

  Player death300 = play(7, playerOptions());
  EXPECT_EQ(death300.game.gimmick, QV_GIMMICK_TIME);
  EXPECT_EQ(death300.game.speedCurve, QV_CURVE_DEATH_300);
  EXPECT_EQ(death300.game.holdMode, QV_HOLD_EMPTY);

  // 40 Lines lists neither rotation nor speed curve, so both come from the player, while Baboo
  // above forces the curve.
  Player lines = play(5, playerOptions());
  EXPECT_EQ(lines.game.rotationSystem, QV_ROTS_TENGEN);
  EXPECT_EQ(lines.game.speedCurve, QV_CURVE_GAME_BOY);
  EXPECT_EQ(lines.game.leftWall, 1);
}

TEST(ScenarioPresets, PresetSpeedAbovePlayerDelayRaisesTheDelay) {
  // "Classic" sets dasd 15 and dass 6; "Square" dasd 11 and dass 5. A preset
  // listing only a speed is made here from "Classic"'s speed alone.
  Player player;
  QVOptions options = playerOptions();
  QVOptions_applyAll(&player.view, &options);
  EXPECT_EQ(player.control.dasDelay, 5);
  QVScenario_clearOptions();
  // One row is set by hand, leaving DASD unchanged, so the player's delay of 5 meets a speed of 6.
  scenarioOptions[QV_OPT_DASS] = 6;
  QVScenario_applyOptions(&player.view);
  EXPECT_EQ(player.control.dasSpeed, 6);
  // The delay is raised to the speed, from 5 to 6, although the overlay does not name it.
  EXPECT_EQ(player.control.dasDelay, 6);
}

TEST(ScenarioPresets, FullCustomPlaysTheOptionsExactly) {
  QVOptions options = playerOptions();
  Player custom;
  QVOptions_applyAll(&custom.view, &options);
  Player viaEmptyOverlay;
  QVOptions_applyAll(&viaEmptyOverlay.view, &options);
  // With each row left unchanged, applying the overlay must write nothing that differs from the
  // options alone.
  QVScenario_clearOptions();
  QVScenario_applyOptions(&viaEmptyOverlay.view);
  // Comparing the raw bytes covers every field, including ones added later, and also any padding.
  EXPECT_EQ(std::memcmp(&custom.game, &viaEmptyOverlay.game, sizeof(QVGame)), 0);
  EXPECT_EQ(std::memcmp(&custom.control, &viaEmptyOverlay.control, sizeof(QVControlState)), 0);
}

TEST(ScenarioPresets, MenuExtras) {
  EXPECT_STREQ(QV_SCENARIO_EXTRAS[0], "Full Custom");
  EXPECT_STREQ(QV_SCENARIO_EXTRAS[1], "Back");
}

}  // namespace
