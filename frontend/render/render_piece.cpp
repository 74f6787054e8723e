// Pieces: the falling piece, its shadow and drop trails in the back
// buffer, and the previews' pieces on the screen.
#include <allegro.h>

#include <algorithm>
#include <cstdint>

#include "core/game.h"
#include "frontend/media/skin.h"
#include "frontend/render/render.h"
#include "frontend/render/render_parts.h"
#include "runner/view.h"

namespace {

constexpr int SHEET_COLUMNS = 16;
constexpr int BLOCKS_COLUMNS = 8;
constexpr int PIECE_TILE_ROW = 2;
constexpr int SHADOW_TILE_ROW = 4;
constexpr int LIT_BASE = 256;  // mode + LIT_BASE is the darkening of a lit piece
constexpr int FAINT_ALPHA = 128;
constexpr int FAINTER_ALPHA = 64;

enum class QVInk { SOLID, TRANSLUCENT, LIT };

// How one call draws its blocks: from which image and tile rows, in which
// ink, through which scratch bitmap.
struct QVPieceBrush {
  BITMAP* dest;
  const QVSkin* skin;
  bool fromSheet;
  int tileRow;  // first tile row of the blocks image
  QVInk ink;
  int amount;  // darkening of lit drawing, 0..255
  int w;
  int h;
  QVBitmapOwner scratch;
};

QVPieceBrush QVPieceBrush_make(const QVPlayerView* view, BITMAP* dest, int mode, int w, int h) {
  const QVSkin* skin = QVRender_skin(view);
  QVPieceBrush brush{dest, skin, false, PIECE_TILE_ROW, QVInk::SOLID, 0, w, h, nullptr};
  const bool faint = view->shadowStyle == QV_SHADOW_FAINTER || view->shadowStyle == QV_SHADOW_FAINT;
  if (mode == 0) {
    // An image without shadow rows draws its shadows from the piece rows.
    if (skin->blocks && skin->blocks->h >= (SHADOW_TILE_ROW + 2) * skin->blkH) brush.tileRow = SHADOW_TILE_ROW;
    if (faint) brush.ink = QVInk::TRANSLUCENT;
  } else {
    brush.fromSheet = skin->connectedSheet != nullptr;
    if (mode < 0) {
      brush.ink = QVInk::LIT;
      brush.amount = std::clamp(mode + LIT_BASE, 0, 255);
    }
  }
  if (brush.ink != QVInk::SOLID && w > 0 && h > 0) brush.scratch.reset(create_bitmap(w, h));
  if (brush.scratch) {
    set_trans_blender(0, 0, 0, view->shadowStyle == QV_SHADOW_FAINTER ? FAINTER_ALPHA : FAINT_ALPHA);
  } else {
    brush.ink = QVInk::SOLID;
  }
  return brush;
}

void drawTile(QVPieceBrush* brush, BITMAP* source, int sx, int sy, int px, int py) {
  const int W = brush->skin->blkW;
  const int H = brush->skin->blkH;
  if (!QVBitmap_holds(source, sx, sy, W, H) || brush->w <= 0 || brush->h <= 0) return;
  BITMAP* scratch = brush->scratch.get();
  if (scratch) {
    stretch_blit(source, scratch, sx, sy, W, H, 0, 0, brush->w, brush->h);
    if (brush->ink == QVInk::TRANSLUCENT) {
      draw_trans_sprite(brush->dest, scratch, px, py);
    } else {
      draw_lit_sprite(brush->dest, scratch, px, py, brush->amount);
    }
  } else if (brush->fromSheet && brush->w == W && brush->h == H) {
    blit(source, brush->dest, sx, sy, px, py, W, H);
  } else {
    // The library clips the scaled block to the target, wherever it lies.
    stretch_blit(source, brush->dest, sx, sy, W, H, px, py, brush->w, brush->h);
  }
}

void drawBlock(QVPieceBrush* brush, int v, int px, int py) {
  const QVSkin* skin = brush->skin;
  if (brush->fromSheet) {
    drawTile(brush, skin->connectedSheet, skin->blkW * (v % SHEET_COLUMNS), skin->blkH * (v / SHEET_COLUMNS % 16), px,
             py);
    return;
  }
  const int color = v >> 4;
  drawTile(brush, skin->blocks, skin->blkW * (color % BLOCKS_COLUMNS),
           skin->blkH * (color / BLOCKS_COLUMNS % 2 + brush->tileRow), px, py);
}

// A landed piece darkens from nothing on landing (timer = lockDelay) to
// about half as its lock delay runs out; it stays a lit drawing (below 0)
// whatever the timer holds.
int fallingMode(const QVGame* game) {
  if (game->state != QV_STATE_LANDED) return QVRender_pieceColor(game->queue[0]);
  const int timer = game->timer;
  const int mode = -128 - (timer * 128 + 128) / (game->lockDelay + 1);
  return std::clamp(mode, -LIT_BASE, -1);
}

// The library's fixed-point product of a cell height and a 16.16 row,
// saturating like it.
int64_t rowPixels(int H, int32_t row) {
  const int64_t product = (static_cast<int64_t>(H) * row) >> 16;
  return std::clamp<int64_t>(product, INT32_MIN, INT32_MAX);
}

uint32_t shiftRows(uint32_t bits, int by) {
  if (by >= 0) return by < 32 ? bits << by : 0;
  return -by < 32 ? bits >> -by : 0;
}

}  // namespace

uint32_t QVRender_drawPiece(QVPlayerView* view, BITMAP* dest, int piece, int x, int y, int orientation, int mode,
                            int w, int h) {
  if (piece < 0 || piece > 0xFF) return 0;
  QVPieceBrush brush = QVPieceBrush_make(view, dest, mode, w, h);
  QVBlocks blocks{};
  QVGame_getPieceBlocks(&blocks, view->game, static_cast<uint8_t>(piece), 0, 0, orientation);
  uint32_t rows = 0;
  acquire_bitmap(dest);
  for (const QVBlock& block : blocks) {
    int v = block.cell;
    if (v == 0) continue;
    if (mode > 0) {
      v = (mode | (v & 0x0F)) & 0xFF;  // the new colour keeps the joins
    } else if (mode == 0 && view->shadowStyle == QV_SHADOW_MONOCHROME) {
      v = 0;
    }
    drawBlock(&brush, v, x + block.column * w, y - (block.row + 1) * h);
    rows |= QVRender_bit(block.row);
  }
  release_bitmap(dest);
  if (brush.scratch) solid_mode();
  return rows;
}

void QVRender_drawPieceAtRow(QVPlayerView* view, int column, int32_t row, int orientation, int mode) {
  const QVSkin* skin = QVRender_skin(view);
  const int H = skin->blkH;
  const int64_t bottom = static_cast<int64_t>(QV_RENDER_ROWS) * H - rowPixels(H, row);
  const int y = static_cast<int>(std::clamp<int64_t>(bottom, INT32_MIN / 2, INT32_MAX / 2));
  const uint32_t bits = QVRender_drawPiece(view, view->display->backBuffer, view->game->queue[0],
                                           column * skin->blkW, y, orientation, mode, skin->blkW, H);
  uint32_t rows = shiftRows(bits, QVRow_of(row)) & QV_REDRAW_VISIBLE_ROWS;
  // Between two rows the piece also covers the row above each of its rows.
  if ((row & 0xFFFF) != 0) rows |= rows << 1;
  view->drawRows = static_cast<int32_t>(static_cast<uint32_t>(view->drawRows) | rows);
  view->copyRows |= rows;
}

void QVRender_drawShadow(QVPlayerView* view) {
  const QVGame* game = view->game;
  QVRender_drawPieceAtRow(view, game->x, QVRow_toFixed(game->landingRow), game->orientation, 0);
}

void QVRender_drawFallingPiece(QVPlayerView* view) {
  const QVGame* game = view->game;
  const int32_t y = view->smoothGravity ? game->y : QVRow_toFixed(QVRow_of(game->y));
  const int mode = fallingMode(game);
  if (view->dropTrails) {
    // Every whole row between where the piece was drawn last and now.
    int32_t t = view->trailY;
    while (static_cast<int64_t>(t) - y < -QV_ROW_UNIT) {
      t += QV_ROW_UNIT;
      view->trailY = t;
      QVRender_drawPieceAtRow(view, game->x, t, game->orientation, mode);
    }
    while (static_cast<int64_t>(t) - y > QV_ROW_UNIT) {
      t -= QV_ROW_UNIT;
      view->trailY = t;
      QVRender_drawPieceAtRow(view, game->x, t, game->orientation, mode);
    }
  }
  QVRender_drawPieceAtRow(view, game->x, y, game->orientation, mode);
  view->trailY = y;
}
