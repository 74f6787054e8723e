#include "core/speed.h"

// Placeholder bodies until the curves are transcribed.
void QVSpeed_start(QVGame*) {}
void QVSpeed_updateForPiece(QVGame*, uint8_t*) {}
void QVSpeed_updateRhythm(QVGame*) {}
int QVSpeed_advanceByPiece(QVGame*) { return 0; }
int QVSpeed_advanceByLines(QVGame*, int) { return 0; }
void QVSpeed_applyLevel(QVGame*, uint8_t*) {}
