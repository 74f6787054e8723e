// Line scoring, garbage sent and drop scoring.
#pragma once

#include <cstdint>

#include "core/game.h"

// rows: the full rows a check found (possibly 0). Returns the number of lines.
int QVScore_addLineClear(QVGame* game, uint32_t rows);
// drop: this step's drop request in 16.16 rows; newY: the piece's new y.
QVRedraw QVScore_addDropPoints(QVGame* game, int32_t drop, int32_t newY);
