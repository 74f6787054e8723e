/*
 * Holds the tables behind release 0.36's options (texts and counts, defaults and overrides) and
 * the lookups that guard them. An option's number is its position in both the definitions and the
 * defaults, so the two must keep the same order. Texts that match release 0.41's are borrowed from
 * its lists, the others are spelled out here. A value's text is found through its definition and
 * then a range check, and either step gives null for a number outside its table.
 */
#include "releases/r036/ui/options/options036.h"

#include "core/game.h"
#include "releases/r041/ui/options/options041.h"

namespace {

using Names = std::span<const char* const>;

// The lists release 0.36 shares with release 0.41 (some of them only up to
// the row's count).
Names names041(QVOpt041 option) { return QVOptions041_def(option)->values; }

// Applying the option adds 4 to the index, so the list must start at "4" and have no gaps: index 6
// is "10".
constexpr std::array<const char*, 9> WIDTHS = {"4", "5", "6", "7", "8", "9", "10", "11", "12"};
// As with the widths, but counted from 8: index 12 is "20".
constexpr std::array<const char*, 13> HEIGHTS = {"8",  "9",  "10", "11", "12", "13", "14",
                                                 "15", "16", "17", "18", "19", "20"};
// Entry, lock and line clear delays are turned into frames by one shared table, so this list must
// stay in step with DELAYS below: index 11 is 600 ms in both. Only the meaning of index 0 differs.
constexpr std::array<const char*, 18> ENTRY_DELAYS = {"Off",    "50 ms",  "100 ms", "150 ms", "200 ms", "250 ms",
                                                      "300 ms", "350 ms", "400 ms", "450 ms", "500 ms", "600 ms",
                                                      "700 ms", "800 ms", "900 ms", "1 s",    "1.5 s",  "2 s"};
// The index goes to QVGame_setRandomizer036 as it is, so the order must stay that of release
// 0.36's randomizer numbers.
constexpr std::array<const char*, 9> RANDOMIZERS = {"7-piece Bag",     "14-piece Bag", "Move to Back",
                                                    "History 6 Rolls", "Memoryless",   "SZSZ",
                                                    "6-piece Bag",     "10-piece Bag", "10-piece Memoryless"};
// The lock delay's list; the line-clear delay uses all but "Never".
constexpr std::array<const char*, 19> DELAYS = {
    "Set by speed curve", "3/60 s (50 ms)",  "6/60 s (100 ms)", "9/60 s (150 ms)",  "12/60 s (200 ms)",
    "15/60 s (250 ms)",   "18/60 s (300 ms)", "21/60 s (350 ms)", "24/60 s (400 ms)", "27/60 s (450 ms)",
    "30/60 s (500 ms)",   "36/60 s (600 ms)", "42/60 s (700 ms)", "48/60 s (800 ms)", "54/60 s (900 ms)",
    "60/60 s (1.0 s)",    "90/60 s (1.5 s)",  "120/60 s (2.0 s)", "Never"};
// Index i stands for i + 1 frames of 1/60 s, shown in milliseconds with the fraction dropped:
// index 3 is 4 frames, 66.7 ms, shown as "66 ms".
constexpr std::array<const char*, 24> DAS_DELAYS = {
    "16 ms",  "33 ms",  "50 ms",  "66 ms",  "83 ms",  "100 ms", "116 ms", "133 ms",
    "150 ms", "166 ms", "183 ms", "200 ms", "216 ms", "233 ms", "250 ms", "266 ms",
    "283 ms", "300 ms", "316 ms", "333 ms", "350 ms", "366 ms", "383 ms", "400 ms"};
// The index is the number of pieces itself, with 0 for none.
constexpr std::array<const char*, 9> PREVIEWS = {"Hide",     "1 piece",  "2 pieces", "3 pieces", "4 pieces",
                                                 "5 pieces", "6 pieces", "7 pieces", "8 pieces"};

// Gives the count for the lists spelled out above. Rows with a borrowed list write their count by
// hand, since release 0.41's list may be longer: the rotation systems stop at 7.
constexpr int32_t count(Names names) { return static_cast<int32_t>(names.size()); }

}  // namespace

// Built when the program starts, after release 0.41's lists, which are
// constant-initialized.
const std::array<QVOptionDef036, QV_OPTION_COUNT_036> QV_OPTION_DEFS_036 = {{
    {"Well width", WIDTHS, count(WIDTHS)},
    {"Well height", HEIGHTS, count(HEIGHTS)},
    {"Enter above ceiling", names041(QV_OPT041_ENTER_ABOVE), 2},
    {"Speed curve", names041(QV_OPT041_SPEED_CURVE), 10},
    {"Max entry delay", ENTRY_DELAYS, count(ENTRY_DELAYS)},
    {"Randomizer", RANDOMIZERS, count(RANDOMIZERS)},
    {"Hold piece", names041(QV_OPT041_HOLD), 4},
    {"Rotation system", names041(QV_OPT041_ROTATION), 7},  // no "Climbing"
    {"Floor kicks", names041(QV_OPT041_FLOOR_KICKS), 7},
    {"Lockdown", names041(QV_OPT041_LOCKDOWN), 4},
    {"Lock delay", DELAYS, count(DELAYS)},
    {"Line clear delay", DELAYS, count(DELAYS) - 1},
    {"Clear gravity", names041(QV_OPT041_CLEAR_GRAVITY), 4},
    {"4x4 squares", names041(QV_OPT041_ENTER_ABOVE), 2},
    {"Scoring", names041(QV_OPT041_SCORING), 6},
    {"Drop scoring", names041(QV_OPT041_DROP_SCORING), 4},
    {"T-spin detection", names041(QV_OPT041_TSPIN), 4},
    {"Garbage", names041(QV_OPT041_GARBAGE), 7},  // no "Preload zigzag"
    {"Sideways speed", names041(QV_OPT041_SIDEWAYS_SPEED), 10},
    {"Max sideways delay", DAS_DELAYS, count(DAS_DELAYS)},
    {"Initial sideways motion", names041(QV_OPT041_ENTER_ABOVE), 2},
    {"Initial rotation", names041(QV_OPT041_ENTER_ABOVE), 2},
    {"Allow diagonal motion", names041(QV_OPT041_ENTER_ABOVE), 2},
    {"Soft drop speed", names041(QV_OPT041_SOFT_SPEED), 3},
    {"Soft drop", names041(QV_OPT041_SOFT_DROP), 3},
    {"Hard drop", names041(QV_OPT041_HARD_DROP), 3},
    {"Next pieces", PREVIEWS, count(PREVIEWS)},
    {"Next above shadow", PREVIEWS, count(PREVIEWS)},
    {"Shadow", names041(QV_OPT041_SHADOW), 6},
    {"Hide blocks in well", names041(QV_OPT041_ENTER_ABOVE), 2},
    {"Smooth gravity", names041(QV_OPT041_ENTER_ABOVE), 2},
    {"Trails", names041(QV_OPT041_ENTER_ABOVE), 2},
    {"Shift scale", names041(QV_OPT041_ENTER_ABOVE), 2},
    {"Playfield position", names041(QV_OPT041_SIDE), 3},
    {"Next piece position", names041(QV_OPT041_NEXT_POS), 3},
    {"Pause on task switch", names041(QV_OPT041_ENTER_ABOVE), 2},
    {"Record all games", names041(QV_OPT041_ENTER_ABOVE), 2},
    {"Display (after restart)", names041(QV_OPT041_WINDOWED), 2},
}};

// These are indexes into the lists, not values, in the order of the definitions: width 6 is "10",
// height 12 is "20", and sideways delay 10 is "183 ms". An option added or moved above must be
// added or moved here too.
const QVOptions036 QV_DEFAULT_OPTIONS_036 = {6, 12, 1, 2, 0, 0, 1, 0, 6, 3, 0, 0, 0, 0, 0, 0, 2, 0, 1,
                                             10, 1, 1, 0, 0, 0, 1, 8, 0, 1, 0, 1, 1, 0, 0, 0, 1, 0, 1};

// While the first option holds the given value, the third has no effect and the text says why. A
// row takes one value and one target, so the two instant-fall curves need two rows each. Classic
// lockdown and a lock delay of "Never" block each other: with either chosen, the other's row is
// overridden until the first is changed back.
const std::array<QVOverride, 8> QV_OVERRIDES_036 = {{
    {QV_OPT036_LOCKDOWN, QV_LOCK_CLASSIC, QV_OPT036_SOFT_DROP, "Lockdown is immediate"},
    {QV_OPT036_LOCKDOWN, QV_LOCK_CLASSIC, QV_OPT036_HARD_DROP, "Lockdown is immediate"},
    {QV_OPT036_LOCKDOWN, QV_LOCK_CLASSIC, QV_OPT036_LOCK_DELAY, "Lockdown is immediate"},
    {QV_OPT036_LOCK_DELAY, QV_LOCK_DELAY_NEVER_036, QV_OPT036_LOCKDOWN, "Lockdown is manual"},
    {QV_OPT036_SPEED_CURVE, QV_CURVE_DEATH, QV_OPT036_SOFT_SPEED, "Death: pieces fall instantly"},
    {QV_OPT036_SPEED_CURVE, QV_CURVE_RHYTHM_20G, QV_OPT036_SOFT_SPEED, "Rhythm: pieces fall instantly"},
    {QV_OPT036_SPEED_CURVE, QV_CURVE_DEATH, QV_OPT036_SMOOTH_GRAVITY, "Death: pieces fall instantly"},
    {QV_OPT036_SPEED_CURVE, QV_CURVE_RHYTHM_20G, QV_OPT036_SMOOTH_GRAVITY, "Rhythm: pieces fall instantly"},
}};

// Callers that may hold a number from outside must test for null. A negative number cast to
// unsigned becomes huge and is refused too.
const QVOptionDef036* QVOptions036_def(uint32_t option) {
  return option < QV_OPTION_COUNT_036 ? &QV_OPTION_DEFS_036[option] : nullptr;
}

// Both limits are needed. The count can be below the list's size: the line clear delay refuses
// index 18 though its list has "Never" there. The size in turn guards against a handwritten count
// that exceeds a borrowed list. The sign is tested first, as the cast would turn -1 into a huge
// index.
bool QVOptionDef036_inRange(const QVOptionDef036& def, int64_t index) {
  return index >= 0 && index < def.count && static_cast<size_t>(index) < def.values.size();
}

const char* QVOptionDef036_text(const QVOptionDef036& def, int64_t index) {
  return QVOptionDef036_inRange(def, index) ? def.values[static_cast<size_t>(index)] : nullptr;
}

// Takes signed numbers as they come: option -1, option 38, or width index 9 each give null.
const char* QVOptions036_valueText(int option, int32_t index) {
  const QVOptionDef036* def = option < 0 ? nullptr : QVOptions036_def(static_cast<uint32_t>(option));
  return def ? QVOptionDef036_text(*def, index) : nullptr;
}

// The overrides name options by release 0.36's numbers, so the indexes passed in must be in that
// order.
const char* QVOptions036_findOverride(std::span<const int32_t> options, uint32_t option) {
  return QVOverrides_find(std::span<const QVOverride>(QV_OVERRIDES_036), options, option);
}
