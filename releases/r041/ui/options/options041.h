// Release 0.41's options: 40 values in one list, each row carrying its own
// name, value names and description (no codes, no pages), the override
// rules between them, and applying them all to a player in one step.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/game.h"
#include "options/apply.h"
#include "options/table.h"
#include "options/texts.h"
#include "runner/view.h"

inline constexpr uint32_t QV_OPTION_COUNT_041 = 40;

// Option i of release 0.41 is row i + 1 of its table; row 0 names the
// gimmicks, which its Play menu chooses.
using QVOptions041 = std::array<int32_t, QV_OPTION_COUNT_041>;

enum QVOpt041 : uint8_t {
  QV_OPT041_WIDTH, QV_OPT041_HEIGHT, QV_OPT041_ENTER_ABOVE, QV_OPT041_SPEED_CURVE, QV_OPT041_ENTRY_DELAY,
  QV_OPT041_PIECE_SET, QV_OPT041_RANDOMIZER, QV_OPT041_HOLD, QV_OPT041_ROTATION, QV_OPT041_FLOOR_KICKS,
  QV_OPT041_LOCKDOWN, QV_OPT041_LOCK_DELAY, QV_OPT041_DEEP_DROP, QV_OPT041_CLEAR_DELAY, QV_OPT041_CLEAR_GRAVITY,
  QV_OPT041_GLUING, QV_OPT041_SCORING, QV_OPT041_DROP_SCORING, QV_OPT041_TSPIN, QV_OPT041_GARBAGE,
  QV_OPT041_DAS_DELAY, QV_OPT041_SIDEWAYS_SPEED, QV_OPT041_INITIAL_SHIFT, QV_OPT041_INITIAL_ROTATION,
  QV_OPT041_DIAGONAL, QV_OPT041_SOFT_SPEED, QV_OPT041_SOFT_DROP, QV_OPT041_HARD_DROP, QV_OPT041_SHADOW,
  QV_OPT041_HIDE_BLOCKS, QV_OPT041_NEXT, QV_OPT041_SMOOTH_GRAVITY, QV_OPT041_NEXT_ABOVE, QV_OPT041_TRAILS,
  QV_OPT041_SHIFT_SCALE, QV_OPT041_SIDE, QV_OPT041_NEXT_POS, QV_OPT041_AUTO_PAUSE, QV_OPT041_AUTO_RECORD,
  QV_OPT041_WINDOWED,
};

struct QVOptionDef041 {
  const char* name;
  // Plain rows: one name per value from min. Frames rows: the names of the
  // lowest and the highest value, none where that value is shown as a time.
  std::span<const char* const> values;
  uint8_t min;
  uint8_t count;
  uint8_t style;  // QV_STYLE_PLAIN or QV_STYLE_FRAMES
  const char* description;
};

// Row 0 "Gimmick", then the 40 options.
extern const std::array<QVOptionDef041, QV_OPTION_COUNT_041 + 1> QV_OPTION_DEFS_041;
// The gimmicks' names, shared by the Play menu, the panel and the result.
inline constexpr std::array<const char*, 6> QV_GIMMICK_NAMES_041 = {"Marathon",     "40 lines",    "180 seconds",
                                                                    "Drill Attack", "Vs. w/Items", "Baboo!"};

extern const QVOptions041 QV_DEFAULT_OPTIONS_041;

// The definition of option i (not of a table row); nullptr past the list.
const QVOptionDef041* QVOptions041_def(uint32_t option);
bool QVOptionDef041_inRange(const QVOptionDef041& def, int64_t value);
// The name of a value, or nullptr when it is shown as a number or a time
// (or lies outside the row).
const char* QVOptionDef041_valueName(const QVOptionDef041& def, int64_t value);
// The name of option i's value, or nullptr: the lookup the result text is
// handed.
const char* QVOptions041_valueName(int option, int32_t value);
// The display text of a value of a table row (the option number plus
// one). A value outside the row is shown as its number or time.
void QVOptions041_formatValue(QVNameText* dst, uint32_t row, int32_t value);

// "Floor kicks" into the game's limit: the values past five, "Unlimited",
// are stored as 255. Release 0.36 keeps the same list.
constexpr uint8_t QVOptions041_floorKickLimit(uint8_t value) { return value > 5 ? 255 : value; }

// The options release 0.41's override rules name, and the lock delay's
// "Never": release 0.36 keeps the same rules under its own numbers.
struct QVOverrideRows041 {
  uint8_t lockdown, lockDelay, lockDelayNever, softDrop, hardDrop, speedCurve, softSpeed, smoothGravity;
};
constexpr std::array<QVOverride, 8> QVOverrides041_make(const QVOverrideRows041& rows) {
  return {{
      {rows.lockdown, QV_LOCK_CLASSIC, rows.softDrop, "Lockdown is immediate"},
      {rows.lockdown, QV_LOCK_CLASSIC, rows.hardDrop, "Lockdown is immediate"},
      {rows.lockdown, QV_LOCK_CLASSIC, rows.lockDelay, "Lockdown is immediate"},
      {rows.lockDelay, rows.lockDelayNever, rows.lockdown, "Lockdown is manual"},
      {rows.speedCurve, QV_CURVE_DEATH, rows.softSpeed, "Death: pieces fall instantly"},
      {rows.speedCurve, QV_CURVE_RHYTHM_20G, rows.softSpeed, "Rhythm: pieces fall instantly"},
      {rows.speedCurve, QV_CURVE_DEATH, rows.smoothGravity, "Death: pieces fall instantly"},
      {rows.speedCurve, QV_CURVE_RHYTHM_20G, rows.smoothGravity, "Rhythm: pieces fall instantly"},
  }};
}

// The rules name options by their number in the 40-value array.
extern const std::array<QVOverride, 8> QV_OVERRIDES_041;

// Why an option is locked under the current values, or nullptr. As in
// release 0.45, the earlier of two rules that would lock each other holds.
const char* QVOptions041_findOverride(const QVOptions041* options, uint32_t option);

// Every option into the view, its game, its control record, its display
// (in-well previews, and the preview layout and shift-sound scale that
// release 0.45 takes from the skin) and pauseOnSwitch. A
// value outside its option's range leaves its target as it is; the
// sideways delay is raised to the sideways speed afterwards. "Playfield
// position", "Record all games" and "Display" are read where they are used;
// the gimmick is not touched.
void QVOptions041_applyAll(QVPlayerView* view, const QVOptions041* options);
