// Release 0.41's rotation: its kick lists, which tries all five entries of
// a row and can ask a run of cells to be free, and its preview base.
// Entry offsets and orientations are release 0.45's (QV_ROTATION_SYSTEMS).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/game.h"
#include "core/rotation.h"

// A kick list has the shape of a kick table: row t holds five entries for
// turning into orientation t, with no end code. An entry is an offset test
// (dx, dy as in a kick table) or a free-cell run: 0x80 + (n - 1), n = 1..3,
// then an offset byte, asking the n cells from that offset upwards to be
// free.
inline constexpr int QV_KICK_LIST_COUNT_041 = 30;
inline constexpr uint8_t QV_KICK_RUN_041 = 0x80;
inline constexpr int QV_KICK_RUN_MAX_041 = 3;
inline constexpr int8_t QV_NO_KICK_LIST_041 = -1;  // a single test in place

constexpr bool QVKick_isRun041(uint8_t entry) {
  return entry >= QV_KICK_RUN_041 && entry < QV_KICK_RUN_041 + QV_KICK_RUN_MAX_041;
}
constexpr int QVKick_runLength041(uint8_t entry) { return entry - QV_KICK_RUN_041 + 1; }

extern const std::array<QVKickTable, QV_KICK_LIST_COUNT_041> QV_KICK_LISTS_041;

// A system's kick list of each kind by direction, and the base offset its
// previews add to the kinds' entry offsets.
struct QVKickRefs041 {
  std::array<int8_t, QV_PIECE_KINDS> ccw;
  std::array<int8_t, QV_PIECE_KINDS> cw;
  uint8_t previewBase;
};
extern const std::array<QVKickRefs041, QV_ROTS_COUNT> QV_KICK_REFS_041;

// The game's system's row; a value past the last system wraps round, as
// the shared lookup does.
inline const QVKickRefs041* QVGame_getKickRefs041(const QVGame* game) {
  return &QV_KICK_REFS_041[game->rotationSystem % QV_ROTS_COUNT];
}

// Turns the current piece into `target` (taken modulo 4) with the kick list
// (negative or past the lists: a single test in place). Every floor kick
// counts, and none touches the lock delay. Returns 1 when the piece turned;
// a failed turn changes nothing.
int QVGame_rotate041(QVGame* game, int target, int kickList);
// The same with a kick list of the same form from any table (null: a
// single test in place).
int QVGame_rotateByList041(QVGame* game, int target, const QVKickTable* kickList);
// One quarter turn of the step: the kind's list for the direction. Release
// 0.41 has no first-step rule, so firstStep makes no difference.
int QVGame_turn041(QVGame* game, bool clockwise, bool firstStep);
// The same quarter turn by another release's references into its lists.
int QVGame_turnBy041(QVGame* game, bool clockwise, const QVKickRefs041& refs, std::span<const QVKickTable> lists);
// The block query; in the "as it enters" form (orientation above 3) the
// position moves by the kind's entry offset plus the system's preview base.
void QVGame_getPieceBlocks041(QVBlocks* out, const QVGame* game, uint8_t piece, int x, int boxRow, int orientation);
