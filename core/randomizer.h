// Which piece kind is dealt next: six randomizer modes over five piece sets.
#pragma once

#include <cstdint>

#include "core/game.h"
#include "core/pieces.h"

void QVRandomizer_reset(QVGame* game);
// Returns the next piece kind (0..9) and updates the memory.
uint8_t QVRandomizer_deal(QVGame* game);

// ---- Building blocks, shared with the releases' own randomizers --------------

// Deals one piece of a filled bag (memory 0 .. bagCount - 1): a drawn
// place, the last piece without a draw; the last piece left moves into it.
uint8_t QVRandomizer_drawFromBag(QVGame* game);
// Strict history over memory 0 .. size - 1, least recently dealt first: one
// of the size / 2 oldest, which moves to the end.
uint8_t QVRandomizer_dealFromHistory(QVGame* game, int size);
// History 6 rolls: the two draws of every deal as one 30-bit number (the
// second draw above the first, which is also left in r1).
uint32_t QVRandomizer_drawRolls(QVGame* game, uint32_t* r1);
// Up to six rolls of list[c mod size], c divided by size after each, until
// one is not in the history (memory size / 2 .. size - 1); the sixth stands.
uint8_t QVRandomizer_rollAgainstHistory(const QVGame* game, const QVPieceList& list, uint32_t c);
// The history drops its oldest piece and takes the new one at its end.
void QVRandomizer_pushHistory(QVGame* game, int size, uint8_t piece);
