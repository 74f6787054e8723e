// Line scoring, garbage sent and drop scoring.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/game.h"

// ---- Scoring tables --------------------------------------------------------

// The per-clear tables are indexed by the line count capped at 4.
inline constexpr int QV_LINE_TABLE_SIZE = 5;
using QVLineTable = std::array<uint8_t, QV_LINE_TABLE_SIZE>;

inline constexpr QVLineTable QV_LINE_GARBAGE = {0, 0, 1, 2, 4};      // clear without T-spin
inline constexpr QVLineTable QV_TSPIN_GARBAGE = {0, 2, 4, 6, 6};     // T-spin clear
inline constexpr QVLineTable QV_GUIDELINE_LINES = {0, 1, 3, 5, 8};   // Guideline, no T-spin
inline constexpr QVLineTable QV_GUIDELINE_TSPINS = {4, 8, 12, 16, 0};  // Guideline, T-spin
inline constexpr QVLineTable QV_8BIT_LINES = {0, 4, 10, 30, 120};

// Hundreds of points for each line of a chain, by its place in the chain;
// the last entry pays every line past the end.
inline constexpr std::array<uint16_t, 14> QV_FIBONACCI = {1, 1, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 200};

// Hundreds of points for clearing each well row under Hotline.
inline constexpr std::array<uint8_t, QV_WELL_ROWS> QV_HOTLINE_ROWS = {
    0, 0, 0, 0, 1, 0, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 4, 0, 5, 6, 0, 0, 0, 0};

// Index into a per-clear table for a clear of `lines` lines.
constexpr int QVScore_lineIndex(int lines) { return lines < 0 ? 0 : (lines > 4 ? 4 : lines); }

// ---- Building blocks -------------------------------------------------------

// Level factor of the line total before a clear: one more for every 10 lines.
int32_t QVScore_levelFactor(const QVGame* game);
// Adds points to the score modulo 2^32 (see score.cpp).
void QVScore_addPoints(QVGame* game, uint32_t points);
// Raises the clear's events and updates backToBack for a clear of a line or more.
void QVScore_markClear(QVGame* game, int difficult);

// The points of one check under each scheme; `lines` is the row count of the check.
void QVScore_payQV(QVGame* game, int lines, int nerfedSpin);
// Line i of the clear pays 100 x table[chainLines + firstIndex + i], the
// index held to the table's last entry.
void QVScore_payFibonacci(QVGame* game, int lines, std::span<const uint16_t> table, int firstIndex);
void QVScore_payHotline(QVGame* game, uint32_t rows);
void QVScore_payGuideline(QVGame* game, int lines, int32_t factor);
void QVScore_pay8Bit(QVGame* game, int lines, int32_t factor);
// Pays a check by `lineScoring`; an unknown scheme pays nothing.
void QVScore_payLines(QVGame* game, uint32_t rows, int lines, int32_t factor);

// The scoring of one check with a release's level by lines (1 when it
// crossed a section) and payment: line total, level, points, chain count.
using QVLevelByLines = int (*)(QVGame* game, int lines);
using QVPayLines = void (*)(QVGame* game, uint32_t rows, int lines, int32_t factor);
int QVScore_addLineClearBy(QVGame* game, uint32_t rows, QVLevelByLines advanceByLines, QVPayLines payLines);

// ---- Operations ------------------------------------------------------------

// rows: the full rows a check found (possibly 0). Returns the number of lines.
int QVScore_addLineClear(QVGame* game, uint32_t rows);
// drop: this step's drop request in 16.16 rows; newY: the piece's new y.
QVRedraw QVScore_addDropPoints(QVGame* game, int32_t drop, int32_t newY);
