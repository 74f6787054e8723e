// Release 0.36's options: 38 choices, each an index into its row's list of
// value texts, the override rules between them, and applying them all to
// a player in one step, turning indexes into widths, heights and frames.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "options/apply.h"
#include "runner/view.h"

inline constexpr uint32_t QV_OPTION_COUNT_036 = 38;

using QVOptions036 = std::array<int32_t, QV_OPTION_COUNT_036>;

enum QVOpt036 : uint8_t {
  QV_OPT036_WIDTH, QV_OPT036_HEIGHT, QV_OPT036_ENTER_ABOVE, QV_OPT036_SPEED_CURVE, QV_OPT036_ENTRY_DELAY,
  QV_OPT036_RANDOMIZER, QV_OPT036_HOLD, QV_OPT036_ROTATION, QV_OPT036_FLOOR_KICKS, QV_OPT036_LOCKDOWN,
  QV_OPT036_LOCK_DELAY, QV_OPT036_CLEAR_DELAY, QV_OPT036_CLEAR_GRAVITY, QV_OPT036_SQUARES, QV_OPT036_SCORING,
  QV_OPT036_DROP_SCORING, QV_OPT036_TSPIN, QV_OPT036_GARBAGE, QV_OPT036_SIDEWAYS_SPEED, QV_OPT036_DAS_DELAY,
  QV_OPT036_INITIAL_SHIFT, QV_OPT036_INITIAL_ROTATION, QV_OPT036_DIAGONAL, QV_OPT036_SOFT_SPEED,
  QV_OPT036_SOFT_DROP, QV_OPT036_HARD_DROP, QV_OPT036_NEXT, QV_OPT036_NEXT_ABOVE, QV_OPT036_SHADOW,
  QV_OPT036_HIDE_BLOCKS, QV_OPT036_SMOOTH_GRAVITY, QV_OPT036_TRAILS, QV_OPT036_SHIFT_SCALE, QV_OPT036_SIDE,
  QV_OPT036_NEXT_POS, QV_OPT036_AUTO_PAUSE, QV_OPT036_AUTO_RECORD, QV_OPT036_WINDOWED,
};

// The first count texts of values are the row's choices; a list may be
// longer (the line-clear delay shares the lock delay's list without its
// last text, and lists shared with release 0.41 may hold more).
struct QVOptionDef036 {
  const char* label;
  std::span<const char* const> values;
  int32_t count;
};

extern const std::array<QVOptionDef036, QV_OPTION_COUNT_036> QV_OPTION_DEFS_036;
extern const QVOptions036 QV_DEFAULT_OPTIONS_036;

// The frames of an index of "Max entry delay", "Lock delay" and "Line
// clear delay"; 18 is the lock delay's "Never".
inline constexpr std::array<uint8_t, 19> QV_DELAY_FRAMES_036 = {0,  3,  6,  9,  12, 15, 18, 21, 24, 27,
                                                                30, 36, 42, 48, 54, 60, 90, 120, 128};
inline constexpr uint8_t QV_LOCK_DELAY_NEVER_036 = 18;

// The definition of option i; nullptr past the list.
const QVOptionDef036* QVOptions036_def(uint32_t option);
bool QVOptionDef036_inRange(const QVOptionDef036& def, int64_t index);
// The text of an index of a row, or nullptr outside the row's choices.
const char* QVOptionDef036_text(const QVOptionDef036& def, int64_t index);
// The same by option number, for the result text's lookup.
const char* QVOptions036_valueText(int option, int32_t index);

extern const std::array<QVOverride, 8> QV_OVERRIDES_036;
// Why an option is locked under the current indexes, or nullptr.
const char* QVOptions036_findOverride(std::span<const int32_t> options, uint32_t option);

// Every option into the view, its game, its control record, its display
// and pauseOnSwitch, by its index. An index outside its row leaves the
// target as it is. "Playfield position" places the well when a game is
// prepared, "Record all games" and "Display" are read by main; the
// gimmick is not touched.
void QVOptions036_applyAll(QVPlayerView* view, const QVOptions036* options);
