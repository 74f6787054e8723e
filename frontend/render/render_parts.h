// What the renderer's files share: the well's place on the screen, the
// restoring of screen areas from the background, and the checks that keep
// every value taken from a game record inside the table or bitmap it picks
// from, whatever a damaged replay put there.
#pragma once

#include <allegro.h>

#include <cstdint>

#include "frontend/bitmap_owner.h"

struct QVGame;
struct QVPlayerView;
struct QVSkin;

// W, H: cell size; X: screen x of column 0; B: screen y of the well's
// bottom edge (shifted); h: visible rows, at most the back buffer's 20.
struct QVRenderLayout {
  int W;
  int H;
  int X;
  int B;
  int h;
};
QVRenderLayout QVRenderLayout_of(const QVPlayerView* view);

// The well's walls, kept within the back buffer's 12 columns.
struct QVRenderColumns {
  int left;
  int right;
};
QVRenderColumns QVRenderColumns_of(const QVGame* game);

const QVSkin* QVRender_skin(const QVPlayerView* view);
// Copies a rectangle of the skin's background to the same place on the screen.
void QVRender_restore(const QVPlayerView* view, int x, int y, int w, int h);
// The colour byte of a piece byte; 0 for a byte that holds no piece kind
// (such a byte has no blocks to draw).
uint8_t QVRender_pieceColor(int piece);
// The queue entry i, or the empty marker for an index past the queue.
int QVRender_queued(const QVGame* game, int i);
// Bit i, or no bit for a position outside the word.
uint32_t QVRender_bit(int i);
// Whether the w x h rectangle at (x, y) lies wholly inside the bitmap.
bool QVBitmap_holds(const BITMAP* bitmap, int x, int y, int w, int h);
// One cell of a well row into the back buffer: the background at the
// cell's place on the screen when showBackground is set, else the tile of
// the cell byte v (empty and striped cells take the empty tile); a striped
// cell then gets its stripes.
void QVRender_drawCell(const QVPlayerView* view, BITMAP* back, int column, int row, int v, bool showBackground);
// Draws the rows set in rows (0..19) with the drawer given, the back
// buffer acquired meanwhile.
using QVWellRowDrawer = void (*)(const QVPlayerView* view, BITMAP* back, int row);
void QVRender_drawWellRowsBy(QVPlayerView* view, uint32_t rows, QVWellRowDrawer drawRow);

// Pieces locked per minute over the lock history, or -1 when it has
// fewer than two locks or no time between them.
int QVRender_piecesPerMinute(const QVPlayerView* view);
