// Release 0.36's speed curves: release 0.41's, but for the hundred-level
// rows of Master, Death and Death 300+ and the rhythm's tempo.
#pragma once

#include <array>
#include <cstdint>

#include "core/game.h"
#include "core/rules.h"
#include "releases/r041/speed041.h"

// Master takes row level / 100 and runs on into the Death rows from level
// 600; Death starts at row 6 and Death 300+ at row 9.
inline constexpr int QV_DEATH_FIRST_ROW_036 = 6;
inline constexpr int QV_DEATH_300_FIRST_ROW_036 = 9;
inline constexpr std::array<QVSpeedRow, 12> QV_MASTER_DEATH_ROWS_036 = {{
    {1092, 6553, 30, 15, 30, 40},
    {6553, 32768, 25, 15, 30, 40},
    {1092, 65536, 20, 15, 30, 40},
    {65536, 196608, 20, 15, 30, 30},
    {196608, 327680, 20, 14, 30, 20},
    {1310720, 1310720, 20, 13, 30, 15},
    {1310720, 1310720, 15, 12, 30, 8},
    {1310720, 1310720, 14, 12, 26, 0},
    {1310720, 1310720, 14, 11, 22, 0},
    {1310720, 1310720, 8, 10, 18, 6},
    {1310720, 1310720, 7, 8, 15, 5},
    {1310720, 1310720, 6, 8, 15, 4},
}};

// The tempo counter gains the tempo and one more every step it does not
// rise; it rises by 10 when the counter passes this, which is taken off.
inline constexpr uint32_t QV_TEMPO_PERIOD_036 = 64 * 3600 - 1;

// The row of QV_MASTER_DEATH_ROWS_036 for a level, held to the table.
int QVSpeed_rowIndex036(uint8_t curve, int32_t level);

void QVSpeed_updateForPiece036(QVGame* game, uint8_t* dasDelay, uint32_t keyPresses);
void QVSpeed_updateRhythm036(QVGame* game);
// The gimmick's curve and the curve's start (release 0.41's, whose gimmick
// curves are the same for the shared gimmicks), the delays at 0, and Drill
// garbage. The lock delay in force is left as it is. Then the landing row
// that release 0.36's new game ends with.
void QVGame_applyStartConditions036(const QVRules* rules, QVGame* game);
