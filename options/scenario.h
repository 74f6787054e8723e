// Scenario presets: named sets of rule values that a game from the Play
// menu lays over the player's options, for that game only.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "runner/view.h"
#include "options/table.h"

struct QVOptionPair {
  uint8_t option;  // a rule row 0..32
  uint8_t value;
};

struct QVScenario {
  const char* name;
  std::span<const QVOptionPair> pairs;  // applied in order
};

inline constexpr uint32_t QV_SCENARIO_COUNT = 11;
extern const std::array<QVScenario, QV_SCENARIO_COUNT> QV_SCENARIOS;
extern const QVScenario* const scenarios;
extern const uint32_t scenarioCount;

// The Play menu's items after the presets, and what choosing them returns.
inline constexpr std::array<const char*, 2> QV_SCENARIO_EXTRAS = {"Full Custom", "Back"};
inline constexpr int QV_PLAY_CUSTOM = -2;
inline constexpr int QV_PLAY_BACK = -1;

// Rows 0..32 of the preset being played; 255 leaves the player's value.
extern std::array<uint8_t, QV_RULE_OPTION_COUNT> scenarioOptions;

void QVScenario_clearOptions();
// Lays a preset's pairs into scenarioOptions; an index that names no preset
// changes nothing.
void QVScenario_fillOptions(uint32_t index);
void QVScenario_applyOptions(QVPlayerView* view);
