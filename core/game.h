// One player's game state and the small queries every rule is built on.
// Pure integer computation: nothing here calls a library or does I/O, so a
// snapshot of QVGame plus the per-step QVMove records replays a game exactly.
#pragma once

#include <array>
#include <cstdint>

// ---- Units and sizes -------------------------------------------------------

inline constexpr int32_t QV_ROW_UNIT = 0x10000;  // one row in 16.16 fixed point
inline constexpr int QV_WELL_ROWS = 24;
inline constexpr int QV_WELL_COLUMNS = 12;
inline constexpr int QV_QUEUE_LENGTH = 9;
inline constexpr int QV_RANDOMIZER_MEMORY = 20;
inline constexpr int QV_CLEAR_COUNTS = 8;
inline constexpr uint8_t QV_EMPTY_PIECE = 0xFF;  // the hold box's -1 stored in a queue slot

// ---- Enumerations (value i of an option row is enumerator i) ---------------

enum QVState : uint32_t {
  QV_STATE_IDLE = 0,
  QV_STATE_ENTRY = 1,
  QV_STATE_FALLING = 2,
  QV_STATE_LANDED = 3,
  QV_STATE_CHECK = 4,
  QV_STATE_CLEARING = 5,
  QV_STATE_OVER = 6,
};
inline constexpr uint32_t QV_STATE_COUNT = 7;

enum QVEvent : uint32_t {
  QV_EVENT_ROTATE = 0x1,
  QV_EVENT_SHIFT = 0x2,
  QV_EVENT_LAND = 0x8,
  QV_EVENT_LOCK = 0x10,
  QV_EVENT_LINES = 0x20,
  QV_EVENT_DIFFICULT = 0x40,
  QV_EVENT_BACK_TO_BACK = 0x80,
  QV_EVENT_NEW_PIECE = 0x100,
  QV_EVENT_HOLD = 0x200,
  QV_EVENT_INITIAL_ROTATION = 0x400,
  QV_EVENT_SQUARE = 0x800,
  QV_EVENT_SECTION = 0x8000,
};

// Result of a rules step: rows to redraw plus two panel bits.
using QVRedraw = uint32_t;
inline constexpr QVRedraw QV_REDRAW_ROWS = 0xFFFFFF;
inline constexpr QVRedraw QV_REDRAW_VISIBLE_ROWS = 0xFFFFF;
inline constexpr QVRedraw QV_REDRAW_PREVIEWS = 0x1000000;
inline constexpr QVRedraw QV_REDRAW_SCORE = 0x2000000;

enum QVPiece : uint8_t {
  QV_PIECE_I = 0,
  QV_PIECE_J = 1,
  QV_PIECE_L = 2,
  QV_PIECE_O = 3,
  QV_PIECE_S = 4,
  QV_PIECE_T = 5,
  QV_PIECE_Z = 6,
  QV_PIECE_I2 = 7,
  QV_PIECE_I3 = 8,
  QV_PIECE_L3 = 9,
};
inline constexpr int QV_PIECE_KINDS = 10;

// The kind in a piece byte's low nibble; kinds 10..15 (the hold box's empty
// marker among them) are no piece and have no blocks.
constexpr bool QVPiece_isPiece(uint8_t piece) { return (piece & 0xF) < QV_PIECE_KINDS; }

// Cell byte: colour in the high nibble, joins in the low nibble.
inline constexpr uint8_t QV_COLOR_GARBAGE = 0x8;
inline constexpr uint8_t QV_COLOR_SILVER = 0xA;
inline constexpr uint8_t QV_COLOR_GOLD = 0xB;
inline constexpr uint8_t QV_CONNECT_UP = 1;
inline constexpr uint8_t QV_CONNECT_RIGHT = 2;
inline constexpr uint8_t QV_CONNECT_DOWN = 4;
inline constexpr uint8_t QV_CONNECT_LEFT = 8;

enum QVGimmick : uint8_t {
  QV_GIMMICK_MARATHON = 0,
  QV_GIMMICK_LINES = 1,
  QV_GIMMICK_TIME = 2,
  QV_GIMMICK_DRILL_ATTACK = 3,
  QV_GIMMICK_ITEMS = 4,
  QV_GIMMICK_BABOO = 5,
};
inline constexpr uint8_t QV_GIMMICK_COUNT = 6;
inline constexpr uint8_t QV_GIMMICK_PLAYBACK = 255;  // play a replay instead of a new game

enum QVCurve : uint8_t {
  QV_CURVE_ZERO = 0,
  QV_CURVE_RHYTHM_0G = 1,
  QV_CURVE_EXPONENTIAL = 2,
  QV_CURVE_RHYTHM_20G = 3,
  QV_CURVE_MASTER = 4,
  QV_CURVE_DEATH = 5,
  QV_CURVE_DEATH_300 = 6,
  QV_CURVE_NES = 7,
  QV_CURVE_GAME_BOY = 8,
  QV_CURVE_GAME_BOY_HEART = 9,
};
inline constexpr uint8_t QV_CURVE_COUNT = 10;

enum QVPieceSet : uint8_t {
  QV_PIECES_TETROMINOES = 0,
  QV_PIECES_NO_I = 1,
  QV_PIECES_SZ = 2,
  QV_PIECES_I = 3,
  QV_PIECES_ALL = 4,
};
inline constexpr uint8_t QV_PIECE_SET_COUNT = 5;

enum QVRandomizerMode : uint8_t {
  QV_RAND_MEMORYLESS = 0,
  QV_RAND_BAG = 1,
  QV_RAND_BAG_PLUS_ONE = 2,
  QV_RAND_DOUBLE_BAG = 3,
  QV_RAND_STRICT_HISTORY = 4,
  QV_RAND_HISTORY_6_ROLLS = 5,
};
inline constexpr uint8_t QV_RANDOMIZER_COUNT = 6;

enum QVHoldMode : uint8_t {
  QV_HOLD_OFF = 0,
  QV_HOLD_EMPTY = 1,
  QV_HOLD_RANDOM = 2,
  QV_HOLD_TO_NEXT = 3,
};
inline constexpr uint8_t QV_HOLD_MODE_COUNT = 4;

enum QVRots : uint8_t {
  QV_ROTS_SRS = 0,
  QV_ROTS_SEGA = 1,
  QV_ROTS_ARIKA = 2,
  QV_ROTS_TENGEN = 3,
  QV_ROTS_NES = 4,
  QV_ROTS_GAME_BOY = 5,
  QV_ROTS_OST_M4 = 6,
  QV_ROTS_CLIMBING = 7,
};
inline constexpr uint8_t QV_ROTS_COUNT = 8;

enum QVLockdown : uint8_t {
  QV_LOCK_CLASSIC = 0,
  QV_LOCK_ENTRY_RESET = 1,
  QV_LOCK_STEP_RESET = 2,
  QV_LOCK_MOVE_RESET = 3,
};
inline constexpr uint8_t QV_LOCKDOWN_COUNT = 4;
inline constexpr uint8_t QV_LOCK_DELAY_NEVER = 128;

enum QVClearGravity : uint8_t {
  QV_GRAV_NAIVE = 0,
  QV_GRAV_STICKY = 1,
  QV_GRAV_STICKY_BY_COLOR = 2,
  QV_GRAV_CASCADE = 3,
};
inline constexpr uint8_t QV_CLEAR_GRAVITY_COUNT = 4;

enum QVGluing : uint8_t {
  QV_GLUE_OFF = 0,
  QV_GLUE_SQUARE = 1,
  QV_GLUE_STICKY = 2,
  QV_GLUE_STICKY_BY_COLOR = 3,
};
inline constexpr uint8_t QV_GLUING_COUNT = 4;

enum QVLineScoring : uint8_t {
  QV_LSCO_QV = 0,
  QV_LSCO_FIBONACCI = 1,
  QV_LSCO_HOTLINE = 2,
  QV_LSCO_GUIDELINE = 3,
  QV_LSCO_8BIT = 4,
  QV_LSCO_QV_NERFED = 5,
};
inline constexpr uint8_t QV_LINE_SCORING_COUNT = 6;

enum QVDropScoring : uint8_t {
  QV_DSCO_NONE = 0,
  QV_DSCO_CONTINUOUS = 1,
  QV_DSCO_DROP = 2,
  QV_DSCO_SOFT1_HARD2 = 3,
};
inline constexpr uint8_t QV_DROP_SCORING_COUNT = 4;

enum QVTSpin : uint8_t {
  QV_TSPIN_OFF = 0,
  QV_TSPIN_IMMOBILE = 1,
  QV_TSPIN_3_CORNER = 2,
  QV_TSPIN_3_CORNER_NO_KICK = 3,
};
inline constexpr uint8_t QV_TSPIN_COUNT = 4;

enum QVGarbage : uint8_t {
  QV_GARBAGE_OFF = 0,
  QV_GARBAGE_LEVEL_1 = 1,
  QV_GARBAGE_LEVEL_2 = 2,
  QV_GARBAGE_LEVEL_3 = 3,
  QV_GARBAGE_LEVEL_4 = 4,
  QV_GARBAGE_HOME_RUN_DERBY = 5,
  QV_GARBAGE_DRILL = 6,
  QV_GARBAGE_ZIGZAG = 7,
};
inline constexpr uint8_t QV_GARBAGE_COUNT = 8;

inline constexpr uint8_t QV_HOLE_CHANGE_NORMAL = 64;
inline constexpr uint8_t QV_HOLE_CHANGE_ALWAYS = 255;
inline constexpr uint8_t QV_FLOOR_KICKS_UNLIMITED = 128;

// Which collapse a line clear runs; fixed when the check finds the rows so
// that nothing done during the clear (a hold, say) can switch it half-way,
// and naive again when the clear ends, so that outside a clear the record
// holds nothing that its other fields do not say.
enum QVCollapseKind : uint8_t {
  QV_COLLAPSE_NAIVE = 0,
  QV_COLLAPSE_LABELS = 1,
};

// ---- The move command of one step ------------------------------------------

inline constexpr uint8_t QV_DROP_HARD = 192;  // 24 rows in eighths: more than the well
inline constexpr uint8_t QV_MOVE_HOLD = 0x1;
inline constexpr uint8_t QV_MOVE_LOCK = 0x2;

struct QVMove {
  int8_t rotation = 0;  // quarter turns, positive clockwise
  int8_t shift = 0;     // columns, negative left
  uint8_t drop = 0;     // eighths of a row added to this step's fall
  uint8_t flags = 0;    // QV_MOVE_HOLD, QV_MOVE_LOCK
};

// The largest move the controls build; a replay frame beyond it is not one
// of ours.
inline constexpr int QV_MOVE_MAX_ROTATION = 3;
inline constexpr int QV_MOVE_MAX_SHIFT = 12;
inline constexpr uint8_t QV_MOVE_FLAGS = QV_MOVE_HOLD | QV_MOVE_LOCK;

// 1 when the controls could have built this move.
constexpr int QVMove_isRecordable(const QVMove* move) {
  return move->rotation >= -QV_MOVE_MAX_ROTATION && move->rotation <= QV_MOVE_MAX_ROTATION &&
         move->shift >= -QV_MOVE_MAX_SHIFT && move->shift <= QV_MOVE_MAX_SHIFT && move->drop <= QV_DROP_HARD &&
         (move->flags & ~QV_MOVE_FLAGS) == 0;
}

// ---- The game record -------------------------------------------------------

// Fields in the order and widths of release 0.45's game record, then the
// engine's collapse kind. The replay snapshot has a layout of its own,
// written field by field from the table in runner/replay.cpp: up to
// `gimmick` it keeps this order, but for `floorKicks`, which it stores near
// its end; after that it orders the fields its own way; and it stores
// `state` in one byte. The four engine-only fields it does not carry are
// marked below: `dropRows` (after `garbagePending`), `dropScoring` (after
// `lineScoring`), `fromSavedState` (after `deepDrop`) and `collapseKind`
// (last). Main keeps the record zero-filled until a game starts.
struct QVGame {
  std::array<std::array<uint8_t, QV_WELL_COLUMNS>, QV_WELL_ROWS> cells;  // [row][column], row 0 at the bottom
  std::array<std::array<uint8_t, QV_WELL_COLUMNS>, QV_WELL_ROWS> labels;
  uint32_t clearedRows;
  uint32_t events;
  uint32_t checkRows;
  std::array<uint8_t, QV_QUEUE_LENGTH> queue;
  std::array<uint8_t, QV_RANDOMIZER_MEMORY> randomizerMemory;
  uint8_t bagCount;
  std::array<uint16_t, QV_CLEAR_COUNTS> clearCounts;
  int32_t y;  // 16.16 box row; integer row = y >> 16 (arithmetic)
  uint32_t state;
  int8_t timer;
  uint8_t orientation;
  int8_t x;
  int8_t landingRow;
  uint8_t holdUsed;
  uint8_t lastRotation;
  int8_t chainLines;
  uint8_t canRotate;
  uint8_t floorKicks;
  int32_t score;
  int32_t lines;
  uint32_t frames;
  int32_t activeFrames;
  int16_t holdPiece;  // -1 = empty
  uint8_t backToBack;
  int8_t garbagePending;
  uint8_t dropRows;  // engine only: not in the replay snapshot
  uint8_t holeColumn;
  uint16_t pieces;
  uint16_t garbageSent;
  uint8_t gimmick;
  int32_t beatCounter;
  uint32_t tempoCounter;
  uint32_t spareWord;
  uint32_t seed;
  uint8_t spareByte;
  int32_t gravity;  // 16.16 rows per step
  uint8_t entryDelay;
  uint8_t lockDelay;
  uint8_t clearDelay;
  uint8_t speedCurve;
  int32_t level;
  uint8_t lockdown;
  uint8_t maxEntryDelay;
  uint8_t lockDelaySetting;
  uint8_t clearDelaySetting;
  uint8_t garbage;
  uint8_t wellHeight;
  uint8_t enterAbove;
  uint8_t leftWall;
  uint8_t rightWall;
  uint8_t pieceSet;
  uint8_t randomizer;
  uint8_t rotationSystem;
  uint8_t holeChange;
  uint8_t tspinMode;
  uint8_t clearGravity;
  uint8_t gluing;
  uint8_t lineScoring;
  uint8_t dropScoring;  // engine only: not in the replay snapshot
  uint8_t floorKickLimit;
  uint8_t holdMode;
  uint8_t deepDrop;
  uint8_t fromSavedState;  // engine only: not in the replay snapshot
  uint8_t collapseKind;  // engine only: QVCollapseKind of the clear in progress; naive when none runs

  // Defaulted in game.cpp, so that every caller shares the one compiled
  // with the rules' flags (a fuzz build traces no comparisons in it).
  bool operator==(const QVGame&) const;
};

// A value-initialised record (QVGame game{}) is the zeroed record of a
// program that has not started a game.

// ---- Block queries ---------------------------------------------------------

struct QVBlock {
  int8_t column;
  int8_t row;
  uint8_t cell;  // cell byte the block would be written as; 0 = absent block
};
using QVBlocks = std::array<QVBlock, 4>;

// Integer row of a 16.16 position (arithmetic shift: rows below 0 stay negative).
constexpr int32_t QVRow_of(int32_t y) { return y >> 16; }
constexpr int32_t QVRow_toFixed(int32_t row) { return static_cast<int32_t>(static_cast<uint32_t>(row) << 16); }

uint32_t QVGame_random(QVGame* game);
void QVGame_getPieceBlocks(QVBlocks* out, const QVGame* game, uint8_t piece, int x, int boxRow, int orientation);
int QVGame_isOccupied(const QVGame* game, int column, int row);
int QVGame_collides(const QVGame* game, int x, int boxRow, int orientation);
void QVGame_updateLandingRow(QVGame* game);

int QVBits_countTrailingZeros(uint32_t value);
int QVBits_countOnes(uint32_t value);
