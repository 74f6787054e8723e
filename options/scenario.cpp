/*
 * Holds the preset tables and lays a chosen one over the rule options of a game. Each preset is a
 * constant list of option and value pairs, and QV_SCENARIOS gives the lists their names and
 * indexes. To start a game, clear scenarioOptions, fill it from a preset, then apply it to the
 * player's view after the player's own options; rows still unchanged keep the player's values.
 * Filling does not clear, so a skipped clear leaves rows of the preceding preset in force.
 */
#include "options/scenario.h"

#include "core/game.h"
#include "options/apply.h"
#include "runner/control.h"

namespace {

constexpr uint8_t OFF = 0;
constexpr uint8_t ON = 1;

// Gimmick, speed curve and the DASD and DASS rows are not listed, so the player's settings for
// them stay.
constexpr QVOptionPair GUIDELINE[] = {
    {QV_OPT_PFW, 10},  {QV_OPT_PFH, 20},           {QV_OPT_ARE, 0},           {QV_OPT_PIEC, QV_PIECES_TETROMINOES},
    {QV_OPT_RAND, QV_RAND_BAG}, {QV_OPT_HOLD, QV_HOLD_EMPTY}, {QV_OPT_ROTS, QV_ROTS_SRS},
    {QV_OPT_UPKL, QV_UPKL_UNLIMITED}, {QV_OPT_LOCK, QV_LOCK_MOVE_RESET}, {QV_OPT_SLDT, 30},
    {QV_OPT_DEEP, OFF}, {QV_OPT_CLRD, 30},         {QV_OPT_GRAV, QV_GRAV_NAIVE}, {QV_OPT_GLUE, QV_GLUE_OFF},
    {QV_OPT_LSCO, QV_LSCO_GUIDELINE}, {QV_OPT_DSCO, QV_DSCO_SOFT1_HARD2}, {QV_OPT_TSPN, QV_TSPIN_3_CORNER},
};

constexpr QVOptionPair CLASSIC[] = {
    {QV_OPT_GIMM, QV_GIMMICK_MARATHON}, {QV_OPT_PFW, 10}, {QV_OPT_PFH, 20}, {QV_OPT_VZSP, OFF},
    {QV_OPT_ARE, 10}, {QV_OPT_SPDC, QV_CURVE_NES}, {QV_OPT_PIEC, QV_PIECES_TETROMINOES},
    {QV_OPT_RAND, QV_RAND_MEMORYLESS}, {QV_OPT_HOLD, QV_HOLD_OFF}, {QV_OPT_ROTS, QV_ROTS_NES},
    {QV_OPT_UPKL, OFF}, {QV_OPT_LOCK, QV_LOCK_CLASSIC}, {QV_OPT_SLDT, 0}, {QV_OPT_DEEP, OFF},
    {QV_OPT_CLRD, 30}, {QV_OPT_GRAV, QV_GRAV_NAIVE}, {QV_OPT_GLUE, QV_GLUE_OFF}, {QV_OPT_LSCO, QV_LSCO_8BIT},
    {QV_OPT_DSCO, QV_DSCO_CONTINUOUS}, {QV_OPT_GARB, QV_GARBAGE_OFF}, {QV_OPT_DASD, 15}, {QV_OPT_DASS, 6},
    {QV_OPT_SFDS, 2}, {QV_OPT_IDAS, ON}, {QV_OPT_IRS, OFF}, {QV_OPT_NEXT, 1},
};

constexpr QVOptionPair MASTER[] = {
    {QV_OPT_GIMM, QV_GIMMICK_MARATHON}, {QV_OPT_PFW, 10}, {QV_OPT_PFH, 20}, {QV_OPT_VZSP, OFF},
    {QV_OPT_SPDC, QV_CURVE_MASTER}, {QV_OPT_ARE, 30}, {QV_OPT_PIEC, QV_PIECES_TETROMINOES},
    {QV_OPT_RAND, QV_RAND_HISTORY_6_ROLLS}, {QV_OPT_HOLD, QV_HOLD_OFF}, {QV_OPT_ROTS, QV_ROTS_ARIKA},
    {QV_OPT_UPKL, OFF}, {QV_OPT_LOCK, QV_LOCK_STEP_RESET}, {QV_OPT_SLDT, 30}, {QV_OPT_DEEP, OFF},
    {QV_OPT_CLRD, 0}, {QV_OPT_GRAV, QV_GRAV_NAIVE}, {QV_OPT_GLUE, QV_GLUE_STICKY}, {QV_OPT_GARB, QV_GARBAGE_OFF},
    {QV_OPT_DASD, 16}, {QV_OPT_DASS, 1}, {QV_OPT_IDAS, OFF}, {QV_OPT_IRS, ON}, {QV_OPT_SFDS, 1},
    {QV_OPT_SFDL, QV_DROP_LOCK}, {QV_OPT_HRDL, QV_DROP_SLIDE}, {QV_OPT_NEXT, 1},
};

// The Arika rules shared by the three Death presets, after their gimmick and curve.
constexpr std::array<QVOptionPair, 21> QVScenario_deathRules(uint8_t hold) {
  // Only the hold rule varies. The size of 21 must match the list: one pair too few would leave a
  // zero pair at the end, which sets row 0, the gimmick, back to 0.
  return {{
      {QV_OPT_PFW, 10}, {QV_OPT_PFH, 20}, {QV_OPT_VZSP, OFF}, {QV_OPT_ARE, 30},
      {QV_OPT_PIEC, QV_PIECES_TETROMINOES}, {QV_OPT_RAND, QV_RAND_HISTORY_6_ROLLS}, {QV_OPT_HOLD, hold},
      {QV_OPT_ROTS, QV_ROTS_ARIKA}, {QV_OPT_UPKL, OFF}, {QV_OPT_LOCK, QV_LOCK_STEP_RESET}, {QV_OPT_SLDT, 30},
      {QV_OPT_DEEP, OFF}, {QV_OPT_CLRD, 0}, {QV_OPT_GRAV, QV_GRAV_NAIVE}, {QV_OPT_GLUE, QV_GLUE_STICKY},
      {QV_OPT_GARB, QV_GARBAGE_OFF}, {QV_OPT_DASD, 16}, {QV_OPT_DASS, 1}, {QV_OPT_IDAS, OFF},
      {QV_OPT_IRS, ON}, {QV_OPT_NEXT, 1},
  }};
}

// Puts second after first at compile time. The order matters when both name the same option, as
// the later pair wins when the list is laid down.
template <size_t A, size_t B>
constexpr std::array<QVOptionPair, A + B> QVScenario_join(const std::array<QVOptionPair, A>& first,
                                                          const std::array<QVOptionPair, B>& second) {
  std::array<QVOptionPair, A + B> pairs{};
  for (size_t i = 0; i < A; ++i) pairs[i] = first[i];
  for (size_t i = 0; i < B; ++i) pairs[A + i] = second[i];
  return pairs;
}

// Two leading pairs and 21 shared rules make 23. The result needs a named constant because
// QVScenario keeps only a span, which would dangle over a temporary.
constexpr auto DEATH = QVScenario_join(
    std::array<QVOptionPair, 2>{{{QV_OPT_GIMM, QV_GIMMICK_MARATHON}, {QV_OPT_SPDC, QV_CURVE_DEATH}}},
    QVScenario_deathRules(QV_HOLD_OFF));
constexpr auto VK_DEATH_300 = QVScenario_join(
    std::array<QVOptionPair, 2>{{{QV_OPT_GIMM, QV_GIMMICK_TIME}, {QV_OPT_SPDC, QV_CURVE_DEATH_300}}},
    QVScenario_deathRules(QV_HOLD_EMPTY));
// The inner join makes 23 pairs and the outer one adds INVS as the 24th.
constexpr auto VK_M_ROLL = QVScenario_join(
    QVScenario_join(
        std::array<QVOptionPair, 2>{{{QV_OPT_GIMM, QV_GIMMICK_LINES}, {QV_OPT_SPDC, QV_CURVE_DEATH_300}}},
        QVScenario_deathRules(QV_HOLD_EMPTY)),
    std::array<QVOptionPair, 1>{{{QV_OPT_INVS, ON}}});

// The longest list, 29 of the 33 rule rows; INVS is among those left to the player.
constexpr QVOptionPair SQUARE[] = {
    {QV_OPT_GIMM, QV_GIMMICK_MARATHON}, {QV_OPT_PFW, 10}, {QV_OPT_PFH, 20}, {QV_OPT_VZSP, ON},
    {QV_OPT_ARE, 30}, {QV_OPT_SPDC, QV_CURVE_EXPONENTIAL}, {QV_OPT_PIEC, QV_PIECES_TETROMINOES},
    {QV_OPT_RAND, QV_RAND_MEMORYLESS}, {QV_OPT_HOLD, QV_HOLD_RANDOM}, {QV_OPT_ROTS, QV_ROTS_SRS},
    {QV_OPT_UPKL, QV_UPKL_UNLIMITED}, {QV_OPT_LOCK, QV_LOCK_STEP_RESET}, {QV_OPT_SLDT, 30},
    {QV_OPT_DEEP, OFF}, {QV_OPT_CLRD, 40}, {QV_OPT_GRAV, QV_GRAV_NAIVE}, {QV_OPT_GLUE, QV_GLUE_SQUARE},
    {QV_OPT_LSCO, QV_LSCO_FIBONACCI}, {QV_OPT_DSCO, QV_DSCO_NONE}, {QV_OPT_TSPN, QV_TSPIN_IMMOBILE},
    {QV_OPT_GARB, QV_GARBAGE_OFF}, {QV_OPT_DASD, 11}, {QV_OPT_DASS, 5}, {QV_OPT_SFDS, 2},
    {QV_OPT_SFDL, QV_DROP_SLIDE}, {QV_OPT_HRDL, QV_DROP_SLIDE}, {QV_OPT_IDAS, OFF}, {QV_OPT_IRS, OFF},
    {QV_OPT_NEXT, 3},
};

// Just six rows are fixed; rotation, speed curve and lock, among others, stay as the player set
// them.
constexpr QVOptionPair VK_40_LINES[] = {
    {QV_OPT_GIMM, QV_GIMMICK_LINES}, {QV_OPT_PFW, 10}, {QV_OPT_PIEC, QV_PIECES_TETROMINOES},
    {QV_OPT_DEEP, OFF}, {QV_OPT_GRAV, QV_GRAV_NAIVE}, {QV_OPT_GARB, QV_GARBAGE_OFF},
};

constexpr QVOptionPair VK_180_SECONDS[] = {
    {QV_OPT_GIMM, QV_GIMMICK_TIME}, {QV_OPT_PFW, 10}, {QV_OPT_PIEC, QV_PIECES_TETROMINOES},
    {QV_OPT_HOLD, QV_HOLD_EMPTY}, {QV_OPT_DEEP, OFF}, {QV_OPT_GRAV, QV_GRAV_NAIVE}, {QV_OPT_GLUE, QV_GLUE_OFF},
    {QV_OPT_LSCO, QV_LSCO_QV}, {QV_OPT_DSCO, QV_DSCO_NONE}, {QV_OPT_TSPN, QV_TSPIN_OFF},
    {QV_OPT_GARB, QV_GARBAGE_OFF},
};

// This is the one preset that does not set DEEP, and the one with a gravity other than naive.
constexpr QVOptionPair VK_CASCADE[] = {
    {QV_OPT_GIMM, QV_GIMMICK_LINES}, {QV_OPT_PFW, 10}, {QV_OPT_PIEC, QV_PIECES_TETROMINOES},
    {QV_OPT_HOLD, QV_HOLD_EMPTY}, {QV_OPT_GRAV, QV_GRAV_CASCADE}, {QV_OPT_GARB, QV_GARBAGE_OFF},
};

constexpr QVOptionPair VK_BABOO[] = {
    {QV_OPT_GIMM, QV_GIMMICK_BABOO}, {QV_OPT_PFW, 10}, {QV_OPT_PIEC, QV_PIECES_TETROMINOES},
    {QV_OPT_SPDC, QV_CURVE_ZERO}, {QV_OPT_DEEP, OFF}, {QV_OPT_GRAV, QV_GRAV_NAIVE}, {QV_OPT_GLUE, QV_GLUE_OFF},
    {QV_OPT_LSCO, QV_LSCO_QV}, {QV_OPT_DSCO, QV_DSCO_NONE}, {QV_OPT_TSPN, QV_TSPIN_3_CORNER},
    {QV_OPT_GARB, QV_GARBAGE_OFF},
};

}  // namespace

// The position is the index that QVScenario_fillOptions takes: 0 is Guideline and 10 is Baboo.
// With fewer entries than QV_SCENARIO_COUNT the array would still compile, ending in entries with
// a null name and no pairs.
const std::array<QVScenario, QV_SCENARIO_COUNT> QV_SCENARIOS = {{
    {"Guideline", GUIDELINE},
    {"Classic", CLASSIC},
    {"Master", MASTER},
    {"T.A. Death", DEATH},
    {"Square", SQUARE},
    {"[VK] 40 Lines", VK_40_LINES},
    {"[VK] 180 Seconds", VK_180_SECONDS},
    {"[VK] Death 300", VK_DEATH_300},
    {"[VK] M-Roll", VK_M_ROLL},
    {"[VK] Cascade", VK_CASCADE},
    {"[VK] Baboo!", VK_BABOO},
}};

const QVScenario* const scenarios = QV_SCENARIOS.data();
const uint32_t scenarioCount = QV_SCENARIO_COUNT;

// Starts as all zeros, which are real values and not the unchanged mark, so it has to be cleared
// before the first apply.
std::array<uint8_t, QV_RULE_OPTION_COUNT> scenarioOptions;

void QVScenario_clearOptions() { scenarioOptions.fill(QV_OPTION_UNCHANGED); }

void QVScenario_fillOptions(uint32_t index) {
  // Also catches the negative menu results: -2 converted to uint32_t is 4294967294.
  if (index >= scenarioCount) return;
  for (const QVOptionPair& pair : scenarios[index].pairs) {
    // Stops the whole list, so pairs after such an entry would be ignored too.
    if (pair.option >= scenarioOptions.size()) break;  // the end of a preset's list
    scenarioOptions[pair.option] = pair.value;
  }
}

void QVScenario_applyOptions(QVPlayerView* view) { QVOptions_applyToPlayer(view, scenarioOptions); }
