// Option defaults, carrying options into a player's records, and the
// override rules by which one option's value makes another meaningless.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

#include "runner/view.h"
#include "options/table.h"

// The array main starts from: zero for the rule rows, the table's defaults
// for the PC rows (QVOptions_setDefaults then fills the rule rows).
inline constexpr QVOptions QV_DEFAULT_OPTIONS = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 1};

// An applied byte of this value leaves its target as it is.
inline constexpr uint8_t QV_OPTION_UNCHANGED = 255;

// The "Floor kicks" value shown as "Unlimited"; applying turns it into the
// game's QV_FLOOR_KICKS_UNLIMITED.
inline constexpr uint8_t QV_UPKL_UNLIMITED = 6;

// The sideways repeat never comes before the delay it follows: a delay
// below the repeat speed is raised to it.
// Each release stores its options in its own width, so the rule takes any.
template <typename Value>
constexpr Value QVOptions_repeatDelay(Value delay, Value speed) {
  return delay < speed ? speed : delay;
}

// Option "lidp"; read by the display-switch callback on the library's thread.
extern std::atomic<uint8_t> pauseOnSwitch;

struct QVOverride {
  uint8_t option;        // the controlling row
  uint8_t value;         // its controlling value
  uint8_t lockedOption;  // the row it makes meaningless
  const char* reason;    // shown in place of the locked row's description
};

extern const std::array<QVOverride, 12> QV_OVERRIDES;

// Why a row is locked under the current values by the first of the rules
// that holds, or none. When two rules would lock each other's rows, only
// the earlier one holds, so the player can always change one of them.
// Any release's options array: one value per row, indexed by row.
template <typename Options>
const char* QVOverrides_find(std::span<const QVOverride> rules, const Options& options, uint32_t row) {
  auto holds = [&options](const QVOverride& rule) {
    return rule.option < options.size() && options[rule.option] == rule.value;
  };
  for (size_t i = 0; i < rules.size(); ++i) {
    const QVOverride& rule = rules[i];
    if (rule.lockedOption != row || !holds(rule)) continue;
    // An earlier rule that holds and locks this rule's controlling row from
    // the row asked about wins: the two would otherwise lock each other.
    bool yields = false;
    for (size_t j = 0; j < i && !yields; ++j) {
      const QVOverride& earlier = rules[j];
      yields = earlier.option == row && earlier.lockedOption == rule.option && holds(earlier);
    }
    if (!yields) return rule.reason;
  }
  return nullptr;
}

// Where an option's byte goes in a player's records when it is copied as
// is: one field of the game, the control record, the view or the display
// (none for an option with a conversion of its own). Each release's
// applying is a table of these.
struct QVApplyTarget {
  uint8_t QVGame::*game = nullptr;
  uint8_t QVControlState::*control = nullptr;
  uint8_t QVPlayerView::*view = nullptr;
  uint8_t QVDisplay::*display = nullptr;
};
constexpr QVApplyTarget QVApplyTarget_game(uint8_t QVGame::*field) { return {.game = field}; }
constexpr QVApplyTarget QVApplyTarget_control(uint8_t QVControlState::*field) { return {.control = field}; }
constexpr QVApplyTarget QVApplyTarget_view(uint8_t QVPlayerView::*field) { return {.view = field}; }
constexpr QVApplyTarget QVApplyTarget_display(uint8_t QVDisplay::*field) { return {.display = field}; }

// The byte into the target's field, when the view has that record.
void QVApplyTarget_store(const QVApplyTarget& target, QVPlayerView* view, uint8_t value);

// How releases with a list of 32-bit options apply it: each option whose
// value lies in its range, by the release's own step for one option, then
// the sideways delay raised to the sideways speed.
void QVOptions_applyEach(QVPlayerView* view, std::span<const int32_t> options,
                         bool (*inRange)(uint32_t option, int32_t value),
                         void (*applyOne)(QVPlayerView* view, uint32_t option, uint8_t value));

// The well's walls for a width: 12 columns of storage, the spare column
// of an odd width on the right.
void QVOptions_applyWellWidth(QVGame* game, uint8_t width);

// Rows 0..32 to their table defaults; the PC rows keep their values.
void QVOptions_setDefaults(QVOptions* options);
// Rows 0..32 of values into the view, its game and its control record. A
// byte of 255, outside its row's range or past the end of values leaves
// the target unchanged. Afterwards dasDelay is raised to dasSpeed.
void QVOptions_applyToPlayer(QVPlayerView* view, std::span<const uint8_t> values);
// applyToPlayer, then the in-well previews, drop trails and pauseOnSwitch.
void QVOptions_applyAll(QVPlayerView* view, const QVOptions* options);
// Why a row is locked under the current values, or none (QV_OVERRIDES).
const char* QVOptions_findOverride(const QVOptions* options, uint32_t row);
