#include "core/score.h"

// Placeholder bodies until the scoring schemes are in.
int QVScore_addLineClear(QVGame*, uint32_t rows) { return QVBits_countOnes(rows); }
QVRedraw QVScore_addDropPoints(QVGame*, int32_t, int32_t) { return 0; }
