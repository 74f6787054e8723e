// The renderer: one player's well, falling piece, shadow, previews and
// score panel, drawn at 60 frames a second without redrawing the whole
// screen. The well lives in the display's back buffer, one strip per well
// row; only the rows marked in the view's drawRows are drawn into it and
// only those marked in copyRows are copied to the screen.
#pragma once

#include <cstdint>

struct BITMAP;
struct QVPlayerView;

// A drawing-only cell value: an empty cell drawn with stripes.
inline constexpr int QV_CELL_STRIPED = 256;
// The well rows the renderer draws and copies.
inline constexpr int QV_RENDER_ROWS = 20;

// Copies the whole skin background to the screen; copyRows = every bit.
void QVRender_redrawScreen(QVPlayerView* view);
// Waits for the retrace, acquires the screen, does a pending full redraw
// and draws the record/playback indicator.
void QVRender_beginFrame(QVPlayerView* view);
// Releases the screen.
void QVRender_endFrame(QVPlayerView* view);
// Draws the rows set in rows into the back buffer.
void QVRender_drawWellRows(QVPlayerView* view, uint32_t rows);
// The four blocks of a piece kind with cells of w x h pixels, x the left
// edge of its 4 x 4 box and y the bottom edge of its lowest row;
// orientation 4 is the entry orientation. mode > 0: a colour byte; 0: a
// shadow in the view's shadowStyle; < 0: the locking fade, darkened by
// mode + 256. Returns the box rows that hold a block (bit i = box row i).
uint32_t QVRender_drawPiece(QVPlayerView* view, BITMAP* dest, int piece, int x, int y, int orientation, int mode,
                            int w, int h);
// The piece in play at a well column and a 16.16 row, into the back
// buffer; its rows are marked in drawRows and copyRows.
void QVRender_drawPieceAtRow(QVPlayerView* view, int column, int32_t row, int orientation, int mode);
void QVRender_drawShadow(QVPlayerView* view);
void QVRender_drawFallingPiece(QVPlayerView* view);
// Hold box, next previews and in-well previews, the next previews in the
// skin's layout.
void QVRender_drawPreviews(QVPlayerView* view);
// The same in the QVNextPos layout given; any other value draws no next
// previews.
void QVRender_drawPreviewsIn(QVPlayerView* view, uint8_t nextPos);
// Where the hold box and the next previews stand on the screen: the hold
// box's top-left corner and its cell size, the top of the preview column
// (at the well's column 12) and of the preview row's strip (at column 4).
struct QVPreviewPlaces {
  int holdX;
  int holdY;
  int holdCellW;
  int holdCellH;
  int columnY;
  int rowY;
};
// Release 0.45's: against the top of the visible well, the hold box's
// cells two thirds of the well's.
QVPreviewPlaces QVPreviewPlaces_of(const QVPlayerView* view);
// The same as QVRender_drawPreviewsIn with the places given.
void QVRender_drawPreviewsAt(QVPlayerView* view, uint8_t nextPos, const QVPreviewPlaces& places);
// Score block, speed, gimmick name, previews and clock.
void QVRender_drawPanel(QVPlayerView* view);
// Copies the rows set in copyRows to the screen, each run of adjacent rows
// in one blit.
void QVRender_copyDirtyRows(QVPlayerView* view);
// Saves the screen as "qvsnap.bmp" in the user folder, replacing an older
// one; a failed save is not reported.
void QVRender_saveScreenshot();
// The clock, minutes and seconds of the game's frames, beside the well.
void QVRender_drawClock(const QVPlayerView* view);
// The strip under the well restored, then the name centred on it (none:
// the strip stays blank).
void QVRender_drawGimmickName(const QVPlayerView* view, const char* name);
// Per-game display set-up from the skin.
void QVRender_prepareGame(QVPlayerView* view);
// The same with the well at wellX and the previews in the nextPos layout:
// the line echoes cleared, and no more previews than the top layout holds.
void QVRender_prepareDisplay(QVPlayerView* view, uint16_t wellX, uint8_t nextPos);
