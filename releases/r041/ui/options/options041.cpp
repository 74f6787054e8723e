/*
 * Holds release 0.41's option table with its value names, ranges, styles and help texts, the
 * defaults, the values that lock other options, and the lookups over them. The table opens with a
 * Gimmick row that is not among the 40 numbered options, so option n stands in row n + 1.
 * QVOptions041_def hides that shift, while QVOptions041_formatValue takes the table row itself.
 * The defaults, the option numbers and the apply targets share one order and must change together.
 */
#include "releases/r041/ui/options/options041.h"

#include <cstdio>

#include "core/game.h"
#include "runner/control.h"

namespace {

using Names = std::span<const char* const>;

constexpr std::array<const char*, 2> OFF_ON = {"Off", "On"};
// The rows that use these name arrays start at value 0, so a name's place is the value it stands
// for: speed curve 5 is Death. Moving a name would change what an already stored value is shown
// as.
constexpr std::array<const char*, 10> SPEED_CURVES = {"Zero",       "Rhythm Zero", "Exponential", "Rhythm",
                                                      "Master",     "Death",       "Death 300+",  "NES",
                                                      "Game Boy",   "Game Boy Heart"};
constexpr std::array<const char*, 5> PIECE_SETS = {"Tetrominoes", "No sticks", "S and Z only", "iCheat(tm)",
                                                   "All pieces"};
constexpr std::array<const char*, 6> RANDOMIZERS = {"Memoryless",     "Bag",           "Bag + 1",
                                                    "Double bag",     "Strict history", "History 6 rolls"};
constexpr std::array<const char*, 4> HOLD_MODES = {"Off", "Empty", "Random", "Hold to next"};
constexpr std::array<const char*, 8> ROTATION_SYSTEMS = {"SRS", "Sega 1988", "Arika",  "Tengen",
                                                         "NES", "Game Boy",  "OST M4", "Climbing"};
// The last name is value 6, which applying turns into the game's own value for unlimited; 0 to 5
// are stored unchanged.
constexpr std::array<const char*, 7> FLOOR_KICKS = {"Off", "1", "2", "3", "4", "5", "Unlimited"};
constexpr std::array<const char*, 4> LOCKDOWNS = {"Classic", "Entry reset", "Step reset", "Move reset"};
// Two names serve a row of 129 values, 0 to 128. Values without a name are shown as frame times.
constexpr std::array<const char*, 2> LOCK_DELAY = {"Set by speed curve", "Manual lock"};
// The null entry is a value without words: the lookup returns null for it and the formatter goes
// on to a frame time.
constexpr std::array<const char*, 2> CLEAR_DELAY = {"Set by speed curve", nullptr};
constexpr std::array<const char*, 4> CLEAR_GRAVITY = {"Naive", "Sticky", "Sticky by color", "Cascade"};
constexpr std::array<const char*, 4> GLUING = {"Off", "Square", "Sticky", "Sticky by color"};
constexpr std::array<const char*, 6> SCORING = {"QV", "TNT64", "Hotline", "TDS", "NES", "QV (nerfed spin)"};
constexpr std::array<const char*, 4> DROP_SCORING = {"None", "Continuous", "Drop", "Soft x1 Hard x2"};
constexpr std::array<const char*, 4> TSPIN = {"Off", "Immobile", "3-corner T", "3-corner T no kick"};
constexpr std::array<const char*, 8> GARBAGE = {"None",    "Level 1",        "Level 2", "Level 3",
                                                "Level 4", "Home Run Derby", "Drill",   "Preload zigzag"};
// After Instant, entry n means one column every n ticks of 60 Hz: entry 7 is 60 / 7, about 8.6 Hz.
constexpr std::array<const char*, 10> SIDEWAYS_SPEEDS = {
    "Instant",      "1G (60 Hz)",   "1/2G (30 Hz)",  "1/3G (20 Hz)",  "1/4G (15 Hz)",
    "1/5G (12 Hz)", "1/6G (10 Hz)", "1/7G (8.6 Hz)", "1/8G (7.5 Hz)", "1/9G (6.7 Hz)"};
// With no Instant in front, each speed stands one entry earlier than in SIDEWAYS_SPEEDS: 1/2G is
// entry 1 here and entry 2 there.
constexpr std::array<const char*, 3> SOFT_SPEEDS = {"1G (60 Hz)", "1/2G (30 Hz)", "1/3G (20 Hz)"};
// Both the soft drop and the hard drop row use these names, so a change here shows in both.
constexpr std::array<const char*, 3> DROP_LOCKS = {"Slide", "Lock", "Lock on release"};
constexpr std::array<const char*, 6> SHADOWS = {"Fainter color", "Faint color", "Color",
                                                "Monochrome",    "None",        "No falling piece either"};
constexpr std::array<const char*, 3> SIDES = {"Left", "Middle", "Right"};
constexpr std::array<const char*, 3> NEXT_POSITIONS = {"Next at right", "Next at right (taper)", "Next at top"};
constexpr std::array<const char*, 2> DISPLAY_MODES = {"Full screen", "Window"};

constexpr uint8_t PLAIN = QV_STYLE_PLAIN;
constexpr uint8_t FRAMES = QV_STYLE_FRAMES;
// An empty span marks a row with no named values, which is shown as a number or a frame time.
constexpr Names NONE;

}  // namespace

// The two numbers in a row are the lowest value and how many values there are, not the highest:
// well height, 8 and 13, runs from 8 to 20. A count must grow along with its name array, or the
// new name can't be reached. Being constinit, the table is ready before any code runs, so other
// static initializers may read it.
constinit const std::array<QVOptionDef041, QV_OPTION_COUNT_041 + 1> QV_OPTION_DEFS_041 = {{
    {"Gimmick", QV_GIMMICK_NAMES_041, 0, 6, PLAIN, "Goal or other game mode"},
    {"Well width", NONE, 4, 9, PLAIN, "Amount of space to build in"},
    {"Well height", NONE, 8, 13, PLAIN, "Amount of space to build in"},
    {"Enter above ceiling", OFF_ON, 0, 2, PLAIN, "Pieces start below or above top of well"},
    {"Speed curve", SPEED_CURVES, 0, 10, PLAIN, "Controls speed of falling piece and delays"},
    {"Max entry delay", NONE, 0, 121, FRAMES, "Time from lockdown to next piece entry"},
    {"Piece set", PIECE_SETS, 0, 5, PLAIN, "Which pieces will be used"},
    {"Randomizer", RANDOMIZERS, 0, 6, PLAIN, "How the pieces are shuffled"},
    {"Hold piece", HOLD_MODES, 0, 4, PLAIN, "Press Hold to save a piece for later"},
    {"Rotation system", ROTATION_SYSTEMS, 0, 8, PLAIN, "How pieces turn and react to walls"},
    {"Floor kicks", FLOOR_KICKS, 0, 7, PLAIN, "How many times a piece can move up"},
    {"Lockdown", LOCKDOWNS, 0, 4, PLAIN, "Start of time when a piece slides around"},
    {"Lock delay", LOCK_DELAY, 0, 129, FRAMES, "Amount of time a piece can slide around"},
    {"Deep drop", OFF_ON, 0, 2, PLAIN, "Hard drop past blocks in the well"},
    {"Line clear delay", CLEAR_DELAY, 0, 121, FRAMES, "Time from lock to falling when lines are cleared"},
    {"Clear gravity", CLEAR_GRAVITY, 0, 4, PLAIN, "How blocks above a cleared line fall"},
    {"Gluing", GLUING, 0, 4, PLAIN, "How blocks stick together"},
    {"Scoring", SCORING, 0, 6, PLAIN, "Awarded for lines"},
    {"Drop scoring", DROP_SCORING, 0, 4, PLAIN, "Awarded for fast play"},
    {"T-spin detection", TSPIN, 0, 4, PLAIN, "Detect turning a piece into a tight space"},
    {"Garbage", GARBAGE, 0, 8, PLAIN, "Added periodically to the bottom of the well"},
    {"Max sideways delay", NONE, 1, 120, FRAMES, "Hold left/right this long to move fast"},
    {"Sideways speed", SIDEWAYS_SPEEDS, 0, 10, PLAIN, "How fast piece moves when holding left/right"},
    {"Initial sideways motion", OFF_ON, 0, 2, PLAIN, "Allow shifting as a piece is coming out?"},
    {"Initial rotation", OFF_ON, 0, 2, PLAIN, "Hold rotate to turn each piece as it enters"},
    {"Allow diagonal motion", OFF_ON, 0, 2, PLAIN, "Turn this off to prevent accidental hard drops"},
    {"Soft drop speed", SOFT_SPEEDS, 0, 3, PLAIN, "Hold down to drop the piece this fast"},
    {"Soft drop", DROP_LOCKS, 0, 3, PLAIN, "Behavior when a piece lands with down"},
    {"Hard drop", DROP_LOCKS, 0, 3, PLAIN, "Behavior when a piece lands with up"},
    {"Shadow", SHADOWS, 0, 6, PLAIN, "Shows where the piece will land"},
    {"Hide blocks in well", OFF_ON, 0, 2, PLAIN, "Invisible challenge tests your memory"},
    {"Next pieces", NONE, 0, 9, PLAIN, "Number of previewed pieces"},
    {"Smooth gravity", OFF_ON, 0, 2, PLAIN, "Turn off to make the piece fall row-by-row"},
    {"Next above shadow", NONE, 0, 9, PLAIN, "Number of previewed pieces inside the well"},
    {"Drop trails", OFF_ON, 0, 2, PLAIN, "Makes hard drops look harder"},
    {"Shift sound scale", OFF_ON, 0, 2, PLAIN, "Sound effect based on piece X position"},
    {"Playfield position", SIDES, 0, 3, PLAIN, "Where the playfield is shown"},
    {"Next piece position", NEXT_POSITIONS, 0, 3, PLAIN, "Where previews are shown"},
    {"Pause on task switch", OFF_ON, 0, 2, PLAIN, "Makes Alt+Tab or screensaver safe"},
    {"Record all games", OFF_ON, 0, 2, PLAIN, "Save each replay to demo.qvm"},
    {"Display (after restart)", DISPLAY_MODES, 0, 2, PLAIN, "PC only"},
}};

// One value per option in option order, with no entry for Gimmick, so index 0 is the well width.
// The 6 at index 9 is Unlimited floor kicks, and the 10 at index 20 is a sideways delay of 10
// frames.
const QVOptions041 QV_DEFAULT_OPTIONS_041 = {10, 20, 1, 2, 0, 0, 0, 1, 0, 6, 3, 0, 0, 0, 0, 0, 0, 0, 2, 0,
                                             10, 1, 1, 1, 0, 0, 0, 1, 1, 0, 8, 1, 0, 1, 0, 0, 0, 1, 0, 1};

// Each entry names an option, the value of it that locks, the option it locks and the reason to
// show. Lockdown and lock delay can each lock the other, but menu keys can't bring both about:
// once one holds its locking value, changeValue refuses to change the other.
const std::array<QVOverride, 8> QV_OVERRIDES_041 = {{
    {QV_OPT041_LOCKDOWN, QV_LOCK_CLASSIC, QV_OPT041_SOFT_DROP, "Lockdown is immediate"},
    {QV_OPT041_LOCKDOWN, QV_LOCK_CLASSIC, QV_OPT041_HARD_DROP, "Lockdown is immediate"},
    {QV_OPT041_LOCKDOWN, QV_LOCK_CLASSIC, QV_OPT041_LOCK_DELAY, "Lockdown is immediate"},
    {QV_OPT041_LOCK_DELAY, QV_LOCK_DELAY_NEVER, QV_OPT041_LOCKDOWN, "Lockdown is manual"},
    {QV_OPT041_SPEED_CURVE, QV_CURVE_DEATH, QV_OPT041_SOFT_SPEED, "Death: pieces fall instantly"},
    {QV_OPT041_SPEED_CURVE, QV_CURVE_RHYTHM_20G, QV_OPT041_SOFT_SPEED, "Rhythm: pieces fall instantly"},
    {QV_OPT041_SPEED_CURVE, QV_CURVE_DEATH, QV_OPT041_SMOOTH_GRAVITY, "Death: pieces fall instantly"},
    {QV_OPT041_SPEED_CURVE, QV_CURVE_RHYTHM_20G, QV_OPT041_SMOOTH_GRAVITY, "Rhythm: pieces fall instantly"},
}};

// Gives null from option 40 on. The range helpers in menu041.cpp and apply041.cpp use the result
// without a check, so they must be given a number below 40.
const QVOptionDef041* QVOptions041_def(uint32_t option) {
  return option < QV_OPTION_COUNT_041 ? &QV_OPTION_DEFS_041[option + 1] : nullptr;
}

bool QVOptionDef041_inRange(const QVOptionDef041& def, int64_t value) {
  // The lower bound is tested first, so the difference is never negative when compared with the
  // count. For width, 12 - 4 = 8 is below 9 and passes, while 13 - 4 = 9 does not. The 64-bit
  // value keeps the subtraction from overflowing for any 32-bit input.
  return value >= def.min && value - def.min < def.count;
}

const char* QVOptionDef041_valueName(const QVOptionDef041& def, int64_t value) {
  const int entry = QVOptionDef_nameEntry(def, value);
  // Null has two sources here, no entry for the value or an entry that is itself null, and callers
  // treat both as having no name.
  return entry < 0 ? nullptr : def.values[static_cast<size_t>(entry)];
}

const char* QVOptions041_valueName(int option, int32_t value) {
  // The sign is tested before the cast, so a negative option gives null without being turned into
  // a large unsigned number.
  const QVOptionDef041* def = option < 0 ? nullptr : QVOptions041_def(static_cast<uint32_t>(option));
  return def ? QVOptionDef041_valueName(*def, value) : nullptr;
}

void QVOptions041_formatValue(QVNameText* dst, uint32_t row, int32_t value) {
  // The row counts Gimmick as row 0, so width is row 1 here but option 0 in
  // QVOptions041_valueName. A row past the table has no definition, and its value is printed as a
  // plain number.
  const QVOptionDef041* def = row < QV_OPTION_DEFS_041.size() ? &QV_OPTION_DEFS_041[row] : nullptr;
  // Names are tried before the style, so a row of frame times can still show words for the values
  // that have them.
  if (const char* name = def ? QVOptionDef041_valueName(*def, value) : nullptr) {
    QVNameText_set(dst, name);
  } else if (def && def->style == QV_STYLE_FRAMES) {
    QVOptions_formatFrames(dst, value);
  } else if (!def || def->style == QV_STYLE_PLAIN) {
    // The longest 32-bit number, -2147483648, takes 11 characters and a terminator, so 16 bytes
    // never cut it.
    std::array<char, 16> number{};
    std::snprintf(number.data(), number.size(), "%d", value);
    QVNameText_set(dst, number.data());
  } else {
    QVNameText_set(dst, "Unknown option style.");
  }
}

// Runs the same search as the menu's own lock test, over the same table, so the reason shown for a
// row agrees with the keys being refused on it. The option is an option number, without the
// Gimmick row.
const char* QVOptions041_findOverride(const QVOptions041* options, uint32_t option) {
  return QVOverrides_find(std::span<const QVOverride>(QV_OVERRIDES_041), *options, option);
}
