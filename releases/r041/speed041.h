// Release 0.41's speed curves: formulas and small tables in place of
// release 0.45's curve records, with their own level counters. The rhythm
// curves are release 0.45's.
#pragma once

#include <array>
#include <cstdint>

#include "core/game.h"
#include "core/speed.h"

// One hundred levels of Master, Death or Death 300+: the gravity goes from
// gravityFrom at the hundred's first level towards gravityTo.
struct QVSpeedRow {
  int32_t gravityFrom;  // 16.16 rows per step
  int32_t gravityTo;
  uint8_t entryDelay;  // the most the entry delay may be
  int8_t dasCap;
  uint8_t lockDelay;
  uint8_t clearDelay;
};

// Exponential starts at 1/60 row per step, Rhythm at 20 rows.
inline constexpr std::array<int32_t, QV_CURVE_COUNT> QV_CURVE_START_GRAVITY_041 = {
    0, 0, 1092, QV_GRAVITY_20G, 0, 0, 0, 0, 0, 0};
// Curve forced by a gimmick; 128 and above keep the option's. Baboo! plays Zero.
inline constexpr std::array<uint8_t, 8> QV_GIMMICK_CURVES_041 = {255, 255, 255, 255, 255, 0, 0, 0};
inline constexpr uint8_t QV_KEEP_CURVE_041 = 128;

// Frames per row by tens of lines.
inline constexpr std::array<uint8_t, 30> QV_NES_FRAMES_PER_ROW = {
    48, 43, 38, 33, 28, 23, 18, 13, 8, 6, 5, 5, 5, 4, 4, 4, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1};
// Game Boy uses entries 0..20; Game Boy Heart starts at entry 10.
inline constexpr std::array<uint8_t, 21> QV_GAME_BOY_FRAMES_PER_ROW = {
    53, 49, 45, 41, 37, 33, 28, 22, 17, 11, 10, 9, 8, 7, 6, 6, 5, 5, 4, 4, 3};
inline constexpr int QV_GAME_BOY_HEART_FIRST_ROW = 10;

// Rows 0..9 serve Master, 10..15 Death (from 10) and Death 300+ (from 13).
inline constexpr int QV_MASTER_LAST_ROW = 9;
inline constexpr int QV_DEATH_FIRST_ROW = 10;
inline constexpr int QV_DEATH_300_FIRST_ROW = 13;
inline constexpr std::array<QVSpeedRow, 16> QV_MASTER_DEATH_ROWS = {{
    {1092, 21845, 25, 16, 30, 40},
    {21845, 40960, 25, 16, 30, 40},
    {1092, 98304, 25, 16, 30, 40},
    {131072, 262144, 25, 16, 30, 40},
    {262144, 327680, 25, 16, 30, 40},
    {1310720, 1310720, 25, 10, 30, 25},
    {1310720, 1310720, 25, 10, 30, 16},
    {1310720, 1310720, 16, 10, 30, 12},
    {1310720, 1310720, 12, 10, 30, 6},
    {1310720, 1310720, 12, 8, 17, 6},
    {1310720, 1310720, 18, 12, 30, 8},
    {1310720, 1310720, 14, 12, 26, 0},
    {1310720, 1310720, 14, 11, 22, 0},
    {1310720, 1310720, 8, 10, 18, 6},
    {1310720, 1310720, 7, 8, 15, 5},
    {1310720, 1310720, 6, 8, 15, 4},
}};
inline constexpr int32_t QV_LEVELS_PER_ROW_041 = 100;

// Exponential at 20 rows per step and beyond: gravity added a piece, and
// the lock delay that shrinks as it grows (this over the gravity).
inline constexpr int32_t QV_EXPONENTIAL_STEP_041 = 15360;
inline constexpr int32_t QV_EXPONENTIAL_LOCK_041 = 800 * QV_ROW_UNIT;
inline constexpr uint8_t QV_EXPONENTIAL_SLOW_LOCK_041 = 40;
// Where Exponential stops growing: long past a lock delay of 0 and a fall
// that lands at once, and far enough below 2^31 that a fall never wraps
// (it would after about 140,000 pieces).
inline constexpr int32_t QV_GRAVITY_MAX_041 = 1 << 30;
inline constexpr uint8_t QV_CLASSIC_LOCK_DELAY_041 = 10;  // NES and Game Boy

// Master, Death and Death 300+: the curves whose level counts pieces and lines.
bool QVSpeed_isRowCurve041(uint8_t curve);
// The row of QV_MASTER_DEATH_ROWS for a level, held to the curve's rows.
int QVSpeed_rowIndex041(uint8_t curve, int32_t level);
// The gravity, delays and auto-repeat cap of one hundred-level row at the
// level, and the level's rise by the piece.
void QVSpeed_applyRow041(QVGame* game, uint8_t* dasDelay, const QVSpeedRow& row);

void QVSpeed_start041(QVGame* game);
// After a piece is dealt; keyPresses sets the level under Baboo!.
void QVSpeed_updateForPiece041(QVGame* game, uint8_t* dasDelay, uint32_t keyPresses);
// The level by lines at a check (Master, Death, Death 300+); 1 when its
// hundreds grew.
int QVSpeed_advanceByLines041(QVGame* game, int lines);
